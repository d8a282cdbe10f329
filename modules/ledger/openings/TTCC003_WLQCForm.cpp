/*
 * Edits the openings of a subject by settlement party. LoadDetail fills Rows through the rule,
 * decides whether the foreign columns show, and hooks the handlers that derive the year-start
 * balances, clear a party when its type changes and carry the side over to new rows. The totals
 * are recomputed at load and after a post, from a clone of the rows. Save returns the same Rows to
 * the rule under the company and subject that LoadDetail kept, so loading comes first.
 */
#include "modules/ledger/openings/TTCC003_WLQCForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/openings/TTCC003Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLabel>

namespace orvia::modules::ledger {

TTCC003_WLQCForm::TTCC003_WLQCForm(TTCC003Rule& rule, QWidget* parent)
    : TOpeningRowsDialog({"TCC003_WLQCForm", "往来期初录入", "btnAppendDetail", "btnDeleteDetail", "退出"}, parent), m_rule(rule)
{
}

TTCC003_WLQCForm::~TTCC003_WLQCForm()
{
    m_links.clear();
    m_afterPost = {};
    m_afterInsert = {};
}

void TTCC003_WLQCForm::LoadDetail(const QString& comNo, const QString& subjectNo, const QString& subjectName)
{
    m_comNo = comNo.trimmed();
    m_subjectNo = subjectNo.trimmed();
    SubjectLabel->setText(QStringLiteral("科目： ") + subjectName);
    // Dropped before the load, so that filling Rows does not run handlers of the previous subject
    // and no handler is connected twice.
    m_links.clear();
    m_afterPost = {};
    m_afterInsert = {};
    m_rule.LoadParties(m_comNo, m_subjectNo, Rows);
    Grid->SetDataSet(&Rows);
    const std::pair<const char*, const char*> titles[] = {{"SquareManTypeNo", "结算人类型"}, {"SquareManNo", "结算人"},
                                                          {"StartBalance", "年初余额"},      {"CPDebitTote", "累计借方"},
                                                          {"CPLendTote", "累计贷方"},        {"Direction", "方向"},
                                                          {"EndBalance", "期初余额"},
                                                          {"ExteriorStartBalance", "外币年初余额"},
                                                          {"ExteriorCPDebitTote", "外币累计借方"},
                                                          {"ExteriorCPLendTote", "外币累计贷方"},
                                                          {"ExteriorMoneyEndBalance", "外币期初余额"}};
    // The foreign figures only for a subject kept in a foreign currency.
    m_foreign = !m_rule.ForeignCurrencyOf(m_subjectNo).isEmpty();
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn& c = Grid->Columns()[i];
        c.SetVisible(m_foreign || !c.FieldName().startsWith(QLatin1String("Exterior")));
        for (const auto& [field, title] : titles)
            if (c.FieldName() == QLatin1String(field)) c.SetTitle(QString::fromUtf8(title));
        // The suffix catches both StartBalance and ExteriorStartBalance: they are derived below,
        // and a typed value would be overwritten by the next change.
        c.SetReadOnly(c.FieldName().endsWith(QLatin1String("StartBalance")));
    }
    // The year-start balance and the totals follow the figures as they are typed.
    for (const char* field : {"EndBalance", "CPDebitTote", "CPLendTote", "Direction", "ExteriorMoneyEndBalance", "ExteriorCPDebitTote", "ExteriorCPLendTote"})
        m_links.push_back(Rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) {
            // Any side other than 贷, an empty one included, counts as debit.
            const int side = Rows.FieldByName(QStringLiteral("Direction")).AsString().trimmed() == u"贷" ? -1 : 1;
            const auto m = [this](const char* f) { return money(Rows.FieldByName(QString::fromLatin1(f))); };
            // Works back from the opening balance to the year start. With an end of 100, debit 30
            // and credit 10, a debit row gives 100 - 30 + 10 = 80 and a credit row 100 - 10 + 30 =
            // 120.
            const auto start = [side](const Currency& end, const Currency& debit, const Currency& credit) {
                return Variant(side == -1 ? end - credit + debit : end - debit + credit);
            };
            // The two fields written here are not among the watched ones, so this handler does not
            // set itself off again.
            Rows.FieldByName(QStringLiteral("StartBalance")).SetValue(start(m("EndBalance"), m("CPDebitTote"), m("CPLendTote")));
            Rows.FieldByName(QStringLiteral("ExteriorStartBalance"))
                .SetValue(start(m("ExteriorMoneyEndBalance"), m("ExteriorCPDebitTote"), m("ExteriorCPLendTote")));
        }));
    m_links.push_back(Rows.FieldByName(QStringLiteral("SquareManTypeNo")).OnChange.connect([this](TField&) {
        // Another type names other parties.
        Rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(Variant::null());
    }));
    m_afterPost = Rows.AfterPost.connect([this](TDataSet&) {
        m_lastSide = Rows.FieldByName(QStringLiteral("Direction")).AsString().trimmed();
        refreshTotals();
    });
    // A new row starts on the side of the row posted last, debit at first.
    m_lastSide = QStringLiteral("借");
    m_afterInsert = Rows.AfterInsert.connect([this](TDataSet&) {
        // A posted row may have left the side blank, and the new row then falls back to debit.
        Rows.FieldByName(QStringLiteral("Direction")).SetValue(m_lastSide.isEmpty() ? QStringLiteral("借") : m_lastSide);
    });
    refreshTotals();
}

void TTCC003_WLQCForm::refreshTotals()
{
    Currency end, debit, credit, xEnd, xDebit, xCredit;
    TDataSet clone;
    clone.Clone(Rows);
    for (clone.First(); !clone.Eof(); clone.Next()) {
        const int side = clone.FieldByName(QStringLiteral("Direction")).AsString().trimmed() == u"贷" ? -1 : 1;
        // Balances are signed by side while debits and credits add up unsigned: a debit balance of
        // 100 and a credit balance of 30 total 70.
        end += money(clone.FieldByName(QStringLiteral("EndBalance"))) * Currency::fromInt(side);
        debit += money(clone.FieldByName(QStringLiteral("CPDebitTote")));
        credit += money(clone.FieldByName(QStringLiteral("CPLendTote")));
        xEnd += money(clone.FieldByName(QStringLiteral("ExteriorMoneyEndBalance"))) * Currency::fromInt(side);
        xDebit += money(clone.FieldByName(QStringLiteral("ExteriorCPDebitTote")));
        xCredit += money(clone.FieldByName(QStringLiteral("ExteriorCPLendTote")));
    }
    QString text = QStringLiteral("合计　期初余额（借正贷负）：%1　累计借方：%2　累计贷方：%3").arg(shown(end), shown(debit), shown(credit));
    if (m_foreign) text += QStringLiteral("　外币期初余额：%1　外币累计借方：%2　外币累计贷方：%3").arg(shown(xEnd), shown(xDebit), shown(xCredit));
    TotalsLabel->setText(text);
}

bool TTCC003_WLQCForm::Save()
{
    // The rule gets the login's HandlerNo, or an empty string when there is no data module.
    return saved([this] { m_rule.SaveParties(m_comNo, m_subjectNo, Rows, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString()); });
}

} // namespace orvia::modules::ledger
