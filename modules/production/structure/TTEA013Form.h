#pragma once
// "设置序列号": the serial-number rules of the products managed by serial
// number. "变更" writes a new rule, which replaces the one in use (the
// earlier rules stay as history); "修改" changes the current rule, whose
// counter never falls below a number already drawn under its prefix.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::production {

class TTEA013Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEA013Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
};

} // namespace orvia::modules::production
