#pragma once
// The rule of business opportunities ("A" records of TDF005, numbered in
// their own series). A save needs the submission day and the registrar, and
// every product row its unit, quantity and price; each row's amount is its
// quantity times its price, exactly. A new opportunity writes its products as
// the first cycle, its first description when one was typed and its first
// progress when a grade was chosen. A change of customer moves the
// opportunity's work records with one statement. A delete takes the products,
// progress, descriptions, competitors, tasks and work records with it. A
// closed opportunity is neither changed nor deleted: the data server checks
// its stored state inside the save's own batch.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::projects {

// The grades of a progress report.
struct TProgressCodes {
    QString ProjRateNo, SaleRateNo, HoldRateNo;
    bool empty() const { return ProjRateNo.isEmpty() && SaleRateNo.isEmpty() && HoldRateNo.isEmpty(); }
};

class TTDF005_1Rule : public TDescribedRule {
public:
    TTDF005_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                  TADODataSet* list);
    static const QString& Kind();
    QString GetBillNoField() override { return QStringLiteral("ProjNo"); }

    // The cycle new product rows belong to.
    int CycNo = 1;
    // The text of a new opportunity's first description.
    QString FirstDescrText;
    // The grades of a new opportunity's first progress, dated by its submission.
    TProgressCodes FirstProgress;
    // The customer of the listed opportunity before the edit.
    QString OldExteriorUnitNo;

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void BeforeEditPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet& products() const;
    QString masterText(const char* field) const;
    void guard(int action);
};

} // namespace orvia::modules::projects
