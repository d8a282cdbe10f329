#pragma once
// The save of a company for every company form: name, mnemonic code and
// short name filled, the codes unique among companies and the name among
// companies, employees and external units; opening dates changed only where
// the server finds the area free (checked again inside the save); the cost
// settings written in the same save; a delete refused while the company is
// opened or holds business data, its closed months and cost settings removed
// with it.

#include "framework/forms/TBillFormDescriptor.h"

#include <optional>

namespace orvia::modules::organisation {

class TTAF022Rule : public TDescribedRule {
public:
    TTAF022Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                TADODataSet* list);

    QString GetBillNoField() override { return QStringLiteral("ComNo"); }

    // "StartAccount" while a form saves opening dates: the columns of
    // RequiredDateFields must then be filled.
    QString CheckKind;
    QString RequiredDateFields;

    // The cost settings the next save writes for the company (TBC047).
    struct CostSettings {
        QString means;
        bool depotCalc = false;
        bool adjCostCalc = false;
    };
    std::optional<CostSettings> PendingCost;

    // Saves exactly these columns of the master row (a modify), the opening
    // areas among them checked by the server inside the save. A cancelled
    // business date takes the cost settings with it.
    void SaveColumns(const QString& columns);
    // Clears one opening date of the master's company after the operator
    // confirmed; false when refused, declined or already empty. The
    // questions name the company, or `subject` when given.
    bool CancelOpening(const QString& dateColumn, const QString& subject = {});

    // Why the area's opening date may not be set or changed (or, cancelling,
    // cleared) now: "closed", "stock", "balances", "business", "assets"; empty when it may.
    QString OpeningRefusal(const QString& comNo, const QString& mode, bool cancelling = false);
    bool HasAnyOpeningDate(const QString& comNo);

protected:
    void AppendSave() override;
    void EditSave() override;
    void BeforeDeleteBill() override;
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    QString masterText(const char* field) const;
    void writeCostSettings(const QString& comNo);
    QString m_changedColumns;
    bool m_cancelling = false;
};

} // namespace orvia::modules::organisation
