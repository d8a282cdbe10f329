#pragma once
// The save of a statement template: an "M" number given once; a name of
// its own within the report object; a start on the first of a month later
// than every other template's of the object. A new template closes the one
// open till then at the end of the month before its start, inside the same
// save (the database keeps one open template per object). A delete takes the
// template's statement figures, item maps, data sources, formulas, links and
// items with it in one transaction and opens the template before it again;
// one whose items offset vouchers use is not deleted. A template that starts
// in or before the general ledger's last closed month is neither added,
// moved nor deleted (the server refuses it inside the save).

#include "framework/forms/TBillFormDescriptor.h"

#include <QDate>

namespace orvia::modules::statements {

class TTAC061Rule : public TDescribedRule {
public:
    TTAC061Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("TemplateNo"); }
    // A new template receives copies of this template's items inside its save ("复制模板"); empty: none.
    QString CopyFromTemplateNo;

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void closeTemplateBefore(const QString& templateNo, const QDate& start);
    // Queued in the save's batch: the server refuses what the closed months and offset vouchers forbid.
    void checkOnServer(const char* mode);
    QDate m_start;
    QString m_previous; // the template before this one, to close (or open again after a delete)
};

} // namespace orvia::modules::statements
