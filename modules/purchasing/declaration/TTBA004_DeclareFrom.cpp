/*
 * Selects purchasing invoices by company and invoice days and writes or clears their declaration
 * month. The date edits built in the constructor feed GetRelationWhere, whose condition the header
 * extends into one for undeclared and one for declared invoices. SaveRelation collects the numbers
 * in SelDataSet and passes them to SetDeclareMonth, which updates TBA004 inside one operation
 * scope. Company is set from outside and is read each time the condition is built.
 */
#include "modules/purchasing/declaration/TTBA004_DeclareFrom.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::purchasing {

namespace {

QString dayLiteral(const QDate& day) { return sql::quotedLiteral(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")); }

} // namespace

TTBA004_DeclareFrom::TTBA004_DeclareFrom(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("TBA004_DeclareFrom"));
    setCaption(QStringLiteral("采购发票申报"));
    auto* strip = new QWidget(RelatTopPanel ? RelatTopPanel : this);
    auto* line = new QHBoxLayout(strip);
    const auto dateEdit = [strip, line](const char* caption, const char* name, const char* format) {
        line->addWidget(new QLabel(QString::fromUtf8(caption), strip));
        auto* edit = new TDateEdit(strip);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QString::fromLatin1(format));
        // Starts empty, so no invoice day limits the lists and ActEditExecute asks for a month
        // until one is entered.
        edit->clearDate();
        line->addWidget(edit);
        return edit;
    };
    m_month = dateEdit("申报年月:", "QDeclareYearMonth", "yyyy-MM");
    m_from = dateEdit("开票日期:", "qMakeOutDtFrom", "yyyy-MM-dd");
    m_to = dateEdit("到", "qMakeOutDtTo", "yyyy-MM-dd");
    line->addStretch(1);
    if (RelatTopPanel) {
        if (!RelatTopPanel->layout()) new QHBoxLayout(RelatTopPanel);
        RelatTopPanel->layout()->addWidget(strip);
    }
    // A new month or range reads both lists again.
    for (TDateEdit* edit : {m_month, m_from, m_to})
        connect(edit, &TDateEdit::editingFinished, this, [this] {
            // An edit finished before the data set has a connection triggers no read.
            if (AllDataSet.Connection()) RefreshCandidates();
        });
}

QString TTBA004_DeclareFrom::GetRelationWhere()
{
    // The (1 = 1) takes the place of the company term, so that the day terms and the header's
    // additions can start with AND.
    QString where = Company.trimmed().isEmpty() ? QStringLiteral("(1 = 1)") : QStringLiteral("ComNo = %1 ").arg(sql::quotedLiteral(Company.trimmed()));
    // Invoice days, the last one whole.
    if (!m_from->isEmpty()) where += QStringLiteral(" AND MakeOutDt >= %1").arg(dayLiteral(m_from->date()));
    // A last day of 2024-03-31 becomes a limit below 2024-04-01 00:00:00, which keeps an invoice
    // of 31 March at 15:30.
    if (!m_to->isEmpty()) where += QStringLiteral(" AND MakeOutDt < %1").arg(dayLiteral(m_to->date().addDays(1)));
    return where;
}

void TTBA004_DeclareFrom::ActEditExecute()
{
    if (m_month->isEmpty()) {
        MessageBox(this, QStringLiteral("请选择申报年月!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TStandRelatFrom::ActEditExecute();
}

void TTBA004_DeclareFrom::SetDeclareMonth(TADOConnection& connection, const QStringList& invoices, const QDate& month)
{
    // An empty list would give IN (), which is not valid SQL.
    if (invoices.isEmpty()) return;
    TOperationScope scope(connection, TOperation::OfBill(QStringLiteral("TBA004_1"), 203, invoices));
    bills::SqlArgs args{{QStringLiteral("Month"), month.isValid() ? Variant(DateTime::fromQDate(month)) : Variant::null()}};
    QStringList marks;
    // Two invoices give the markers :B0,:B1 and the arguments B0 and B1; one loop builds both, so
    // names and values stay paired.
    for (int i = 0; i < invoices.size(); ++i) {
        marks << QStringLiteral(":B%1").arg(i);
        args.push_back({QStringLiteral("B%1").arg(i), invoices[i]});
    }
    bills::execute(connection, QStringLiteral("UPDATE TBA004 SET DeclareYearMonth = :Month WHERE BlNo IN (%1)").arg(marks.join(u',')), args);
    // Reached only when the update did not throw.
    scope.commit();
}

bool TTBA004_DeclareFrom::SaveRelation()
{
    QStringList invoices;
    for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) invoices << SelDataSet.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // Any view but 0 passes a null QDate, which SetDeclareMonth stores as NULL.
    try {
        // Declared for the day chosen in the month; withdrawn: no month.
        SetDeclareMonth(DataModule()->DBConn, invoices, View == 0 ? m_month->date() : QDate());
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::purchasing
