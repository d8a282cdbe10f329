#pragma once
// "采购发票申报": the invoices of a company and invoice days, undeclared on
// the left and declared on the right. "更改" declares the chosen undeclared
// invoices for the month chosen (one is needed), "取消更改" withdraws the
// declaration of the chosen declared ones; both in one transaction under the
// operation's right.

#include "framework/forms/relation/TStandRelatFrom.h"

#include <QDate>

namespace orvia {
class TDateEdit;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA004_DeclareFrom : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBA004_DeclareFrom(QWidget* parent = nullptr);

    // What the management form hands over: the company (empty: all).
    QString Company;
    TDateEdit* DeclareMonth() const { return m_month; }
    TDateEdit* MakeOutFrom() const { return m_from; }
    TDateEdit* MakeOutTo() const { return m_to; }
    void ActEditExecute() override;
    // Declares (a day of the month) or withdraws (null) the invoices in one transaction.
    static void SetDeclareMonth(TADOConnection& connection, const QStringList& invoices, const QDate& month);

protected:
    QString GetSourceSQL() override { return QStringLiteral("SELECT * FROM VBA004"); }
    QString GetTranslationText() override { return QStringLiteral("VBA004"); }
    QString GetVisibleFields() override { return QStringLiteral("InvTypeName,InvNo,InvSum,Tax,CAUnitNm,MakeOutDt"); }
    QString GetRelationWhere() override;
    QString GetCandidateWhere() override { return GetRelationWhere() + QStringLiteral(" AND (DeclareYearMonth IS NULL) "); }
    QString GetSelectedWhere() override { return GetRelationWhere() + QStringLiteral(" AND (DeclareYearMonth IS NOT NULL) "); }
    QString GetKeyFieldName() override { return QStringLiteral("BlNo"); }
    bool SaveRelation() override;

private:
    TDateEdit *m_month = nullptr, *m_from = nullptr, *m_to = nullptr;
};

} // namespace orvia::modules::purchasing
