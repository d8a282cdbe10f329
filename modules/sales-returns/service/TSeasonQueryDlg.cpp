/*
 * Asks for the terms of a search over periodic bills and turns them into an SQL condition. The
 * constructor builds the rows and connects them, FormCreate sets the starting range, and
 * GetCondition reads the controls as they stand when it is called. Two date ranges exclude each
 * other through their radio buttons, and the parties on offer depend on the party type and the
 * company. The OK button closes the window only when the range in use is in order.
 */
#include "modules/sales-returns/service/TSeasonQueryDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::sales_returns {

using namespace purchasing;

TSeasonQueryDlg::TSeasonQueryDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SeasonQueryDlg"));
    setWindowTitle(QStringLiteral("周期单据查询窗"));
    auto* rows = new QFormLayout(ClientArea());
    QComNo = AddLookupRow(*rows, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    QDeptNo = AddLookupRow(*rows, QStringLiteral("部门:"), QStringLiteral("QDeptNo"), QStringLiteral("TAF066_1"));
    QEmpNo = AddLookupRow(*rows, QStringLiteral("业务员:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074"));
    QSquareManTypeNo = new QComboBox(ClientArea());
    QSquareManTypeNo->setObjectName(QStringLiteral("QSquareManTypeNo"));
    // The first entry carries empty data, which offerParties and GetCondition both read as no
    // restriction on the type.
    QSquareManTypeNo->addItem(QStringLiteral("全部"), QString());
    QSquareManTypeNo->addItem(QStringLiteral("客户"), QStringLiteral("WLDW"));
    QSquareManTypeNo->addItem(QStringLiteral("公司"), QStringLiteral("GS"));
    rows->addRow(QStringLiteral("结算人类型:"), QSquareManTypeNo);
    QCAUnitNo = AddLookupRow(*rows, QStringLiteral("结算人:"), QStringLiteral("QCAUnitNo"), QStringLiteral("VAF120_4"));
    QServiceChargeNo = AddLookupRow(*rows, QStringLiteral("服务收入:"), QStringLiteral("QServiceChargeNo"), QStringLiteral("TAF070"));
    // The pointers are taken by reference because the lambda creates the controls and stores them
    // in the caller's members.
    const auto dayRow = [&](QRadioButton*& radio, const char* caption, const char* name, TDateEdit*& from, TDateEdit*& to, const char* fromName,
                            const char* toName) {
        radio = new QRadioButton(QString::fromUtf8(caption), ClientArea());
        radio->setObjectName(QString::fromLatin1(name));
        from = new TDateEdit(ClientArea());
        from->setObjectName(QString::fromLatin1(fromName));
        to = new TDateEdit(ClientArea());
        to->setObjectName(QString::fromLatin1(toName));
        for (TDateEdit* d : {from, to}) d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        auto* line = new QHBoxLayout;
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("至"), ClientArea()));
        line->addWidget(to);
        rows->addRow(radio, line);
    };
    dayRow(RadioOpeartion, "业务日期:", "RadioOpeartion", dtFrom, dtTo, "dtFrom", "dtTo");
    dayRow(RadioRecDt, "制单日期:", "RadioRecDt", RecDtFrom, RecDtTo, "RecDtFrom", "RecDtTo");
    // Switching fires toggled on both buttons, the one going off included. Only the one going on
    // acts, otherwise the button going off would choose its own range again.
    connect(RadioOpeartion, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseDays(true); });
    connect(RadioRecDt, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseDays(false); });
    // Another kind of party: the parties chosen were of the other kind.
    connect(QSquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] {
        QCAUnitNo->SetValue(QString());
        offerParties();
    });
    // The filter for companies leaves out the company chosen here, so it has to be built anew when
    // that choice changes.
    connect(QComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { offerParties(); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // Only the enabled range is checked. One with an open end passes, as does one that starts
        // and ends on the same day; from the 10th to the 1st shows the message and keeps the
        // window open.
        for (auto [from, to] : {std::pair{dtFrom, dtTo}, std::pair{RecDtFrom, RecDtTo}})
            if (from->isEnabled() && !from->isEmpty() && !to->isEmpty() && from->date() > to->date()) {
                MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                return;
            }
        setModalResult(mrOk);
    });
}

// Starts on the business date range, from the first of the month to today: opened on the 17th, it
// offers the 1st to the 17th. Without a data module there is no server clock to ask, and no dates
// are set here.
void TSeasonQueryDlg::FormCreate()
{
    TvqDialog::FormCreate();
    RadioOpeartion->setChecked(true);
    // Called directly as well, because setChecked sends no signal when the button is checked
    // already.
    chooseDays(true);
    if (TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr) {
        // The day comes from the database server, so a workstation with a wrong clock still gets
        // the right month.
        const QDate today = GetServerDateTime(conn).toQDateTime().date();
        dtFrom->setDate(QDate(today.year(), today.month(), 1));
        dtTo->setDate(today);
    }
}

// Enables one pair of dates and empties the other, so a range no longer in use keeps no dates.
// Switching back does not restore the first range: its fields stay empty until dates are entered.
void TSeasonQueryDlg::chooseDays(bool business)
{
    for (TDateEdit* d : {dtFrom, dtTo}) d->setEnabled(business);
    for (TDateEdit* d : {RecDtFrom, RecDtTo}) d->setEnabled(!business);
    // The list type is spelled out in both branches because a bare braced list cannot be an
    // operand of the conditional operator.
    for (TDateEdit* d : business ? std::initializer_list<TDateEdit*>{RecDtFrom, RecDtTo} : std::initializer_list<TDateEdit*>{dtFrom, dtTo})
        d->clearDate();
}

// Narrows the party lookup in three ways: companies other than the chosen one for GS, parties of
// the type for another type, and no filter when all types are allowed. The values become part of
// the filter text, so they are quoted as literals.
void TSeasonQueryDlg::offerParties()
{
    const QString type = QSquareManTypeNo->currentData().toString();
    QString filter;
    // A company settles with the other companies of the group, never with itself.
    if (type == u"GS")
        filter = QStringLiteral("SquareManTypeNo = 'GS' AND ID <> %1").arg(sql::quotedLiteral(QComNo->Value()));
    else if (!type.isEmpty())
        filter = QStringLiteral("SquareManTypeNo = %1").arg(sql::quotedLiteral(type));
    QCAUnitNo->setFilter(filter);
    // Filtering is switched off along with an empty filter, so that going back to all types offers
    // every party again.
    QCAUnitNo->setFiltered(!filter.isEmpty());
}

// Begins with a term that is true for every row, so each later term can start with AND whether or
// not others came before it.
TSqlCondition TSeasonQueryDlg::GetCondition() const
{
    TSqlCondition c(QStringLiteral("SqC"));
    c.sql(QStringLiteral("1=1"));
    AddChoiceTerm(c, QStringLiteral("ComNo"), QComNo);
    // The department term needs a connection, so it is left out when there is no data module.
    if (DataModule()) AddDeptTreeTerm(c, QStringLiteral("DeptNo"), QDeptNo->Value(), DataModule()->DBConn);
    AddChoiceTerm(c, QStringLiteral("EmpNo"), QEmpNo);
    if (const QString type = QSquareManTypeNo->currentData().toString(); !type.isEmpty())
        c.sql(QStringLiteral(" AND SquareManTypeNo = ")).value(Variant(type));
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCAUnitNo);
    // A bill matches when at least one of its charge lines has one of the chosen items. As a
    // subquery rather than a join, it returns a bill once even when several of its lines match.
    if (const QStringList items = ChosenLookupKeys(QServiceChargeNo); !items.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC027 WHERE ServiceChargeNo IN ")).valueList(items).sql(QStringLiteral(")"));
    // The checked button decides which date column is tested, OperationDt or BlDt, and only that
    // range is read.
    if (RadioOpeartion->isChecked()) AddDayRangeTerm(c, QStringLiteral("OperationDt"), dtFrom, dtTo);
    else AddDayRangeTerm(c, QStringLiteral("BlDt"), RecDtFrom, RecDtTo);
    return c;
}

} // namespace orvia::modules::sales_returns
