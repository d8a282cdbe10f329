#pragma once
// The rule of the asset opening entry (kind "TCD001"): the assets a company
// owns when it starts keeping them here, with what they were worth and what
// was depreciated of them so far. Every unit of a row gets its asset number on
// the server inside the save (from the row's code's series): a new bill numbers
// all its rows, a change numbers a changed code's row afresh and adds or drops
// the units of a changed quantity, and the delete takes the numbers back.

#include "framework/forms/TBillFormDescriptor.h"

#include <QHash>

namespace orvia::modules::assets {

class TTCD001Rule : public TDescribedRule {
public:
    TTCD001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& Master() const;
    TADODataSet& Rows() const;
    void number(int mode, const QString& seriesChanged = QString());
    QHash<int, QString> m_storedCodes;
};

} // namespace orvia::modules::assets
