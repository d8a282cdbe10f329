#pragma once
// "往来录入": current-account entries entered by hand, a receivable or payable
// of a company against a settlement party with its type, direction and
// amount. A new entry takes its key from the entries' counter, is payable and
// has all of its amount open; its duty department and employee are its own.
// Once it is verified, paid or adjusted only its contract and remark change,
// which the server holds as well. After a save the next new entry starts
// with the last one's company, party, department, employee, type and
// direction.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::current {

class TTCC010_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VCC010_1"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void BeforePost() override;
    void AfterPost() override;

private:
    // What the last new entry was, for the next one.
    std::vector<std::pair<QString, Variant>> m_kept, m_pending;
};

} // namespace orvia::modules::current
