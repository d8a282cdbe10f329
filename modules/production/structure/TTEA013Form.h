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
    // Set by the opener: the product whose rules are shown and whose new rule "变更" writes.
    QString TargetPrdNo;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;

private:
    QWidget* m_product = nullptr;
};

} // namespace orvia::modules::production
