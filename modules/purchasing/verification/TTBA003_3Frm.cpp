#include "modules/purchasing/verification/TTBA003_3Frm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

const char* const MarkNames[3] = {"已完结", "未完结", "未核销"};

QString money(double value) { return QLocale(QLocale::English).toString(value, 'f', 2); }

QString field(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

QString billKey(const QString& kind, const QString& no) { return kind.trimmed() + u'/' + no.trimmed(); }

TDBGrid* gridOn(QWidget* parent, TDataSource* source, const char* name)
{
    auto* grid = new TDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    return grid;
}

} // namespace

TVerificationBook TTBA003_3Frm::InvoiceBook()
{
    return {QStringLiteral("TBA003_3Frm"), QStringLiteral("采购发票核销"), QStringLiteral("VBC004_06 S"), QStringLiteral("TBA003"),
            QStringLiteral("InvVerifyNo"), QStringLiteral("OperationDt"),
            [](TADOConnection& c) { return std::make_unique<TTBA003_3Rule>(c); }};
}

TTBA003_3Frm::TTBA003_3Frm(QWidget* parent) : TTBA003_3Frm(InvoiceBook(), parent) {}

TTBA003_3Frm::TTBA003_3Frm(TVerificationBook book, QWidget* parent) : TvqStandardForm(parent), m_book(std::move(book))
{
    setObjectName(m_book.name);
    setCaption(m_book.caption);
    resize(1100, 680);
    for (auto [source, rows] : {std::pair{&m_srcParties, &SquareDt}, {&m_srcGroups, &Masterdataset}, {&m_srcBills, &Detaildataset}})
        source->setDataSet(rows);
    // The ticks live in the lists only.
    for (TADODataSet* rows : {&Masterdataset, &Detaildataset}) rows->SetLockType(ltBatchOptimistic);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    const auto action = [this](const char* name, const char* caption, std::function<void()> work) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [work = std::move(work)](TAction*) { work(); };
        return a;
    };
    actAppend = action("actAppend", "核销", [this] { SaveVerification(); });
    ActDelete = action("ActDelete", "取消核销", [this] { CancelVerifications(); });
    actQuery = action("ActQueryOk", "确定", [this] { QuerySettlementParties(); });

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    for (TAction* a : {actAppend, ActDelete}) {
        auto* b = new QPushButton(a->text(), ClientArea());
        b->setObjectName(QStringLiteral("btn") + a->objectName());
        connect(b, &QPushButton::clicked, a, [a] { a->Execute(); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    auto* split = new QSplitter(ClientArea());
    outer->addWidget(split, 1);

    // Left: the parties, their name filter and what they have unverified.
    m_partyPanel = new QWidget(split);
    auto* left = new QVBoxLayout(m_partyPanel);
    auto* query = new QFormLayout;
    m_qVerifyNo = AddTextRow(*query, QStringLiteral("核销号:"), QStringLiteral("QInvVerifyNo"));
    m_qBlNo = AddTextRow(*query, QStringLiteral("号码:"), QStringLiteral("QBlNo"));
    m_qKind = new QComboBox(m_partyPanel);
    m_qKind->setObjectName(QStringLiteral("RadioGroup2"));
    m_qKind->addItems({QStringLiteral("全部"), QStringLiteral("期初"), QStringLiteral("进货"), QStringLiteral("发票")});
    query->addRow(QStringLiteral("单据:"), m_qKind);
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    auto* queryStates = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_queryStates[i] = new QCheckBox(QString::fromUtf8(MarkNames[i]), m_partyPanel);
        m_queryStates[i]->setObjectName(QStringLiteral("State%1").arg(i + 1));
        m_queryStates[i]->setChecked(i > 0);
        queryStates->addWidget(m_queryStates[i]);
    }
    query->addRow(QStringLiteral("核销状态:"), queryStates);
    auto* run = new QPushButton(QStringLiteral("确定"), m_partyPanel);
    run->setObjectName(QStringLiteral("btnQueryOk"));
    connect(run, &QPushButton::clicked, actQuery, [this] { actQuery->Execute(); });
    query->addRow(run);
    left->addLayout(query);
    m_partyFilter = new QLineEdit(m_partyPanel);
    m_partyFilter->setObjectName(QStringLiteral("FQSqureName"));
    m_partyFilter->setPlaceholderText(QStringLiteral("结算人:"));
    left->addWidget(m_partyFilter);
    m_partyGrid = gridOn(m_partyPanel, &m_srcParties, "SquareGrid");
    left->addWidget(m_partyGrid, 1);
    auto* totals = new QFormLayout;
    m_qiChu = AddTextRow(*totals, QStringLiteral("未勾期初发票合计"), QStringLiteral("QiChuEdit"));
    m_jinHuo = AddTextRow(*totals, QStringLiteral("未勾进货金额合计"), QStringLiteral("JinHuoEdit"));
    for (QLineEdit* e : {m_qiChu, m_jinHuo}) e->setReadOnly(true);
    left->addLayout(totals);

    // Right: the company, the party, the states shown; the groups over the bills.
    auto* right = new QWidget(split);
    auto* column = new QVBoxLayout(right);
    m_topBar = new QWidget(right);
    auto* bar = new QHBoxLayout(m_topBar);
    bar->addWidget(new QLabel(QStringLiteral("公司:"), m_topBar));
    m_company = new TvqLookUpComboBox2(m_topBar);
    m_company->setObjectName(QStringLiteral("FComName"));
    m_company->setDispatchCode(QStringLiteral("TAF022"));
    bar->addWidget(m_company);
    m_partyCaption = new QLabel(m_topBar);
    m_partyCaption->setObjectName(QStringLiteral("FSquareName"));
    bar->addWidget(m_partyCaption, 1);
    bar->addWidget(new QLabel(QStringLiteral("核销状态:"), m_topBar));
    for (int i = 0; i < 3; ++i) {
        m_states[i] = new QCheckBox(QString::fromUtf8(MarkNames[i]), m_topBar);
        m_states[i]->setObjectName(QStringLiteral("MasterState%1").arg(i + 1));
        m_states[i]->setChecked(i > 0);
        bar->addWidget(m_states[i]);
        connect(m_states[i], &QCheckBox::toggled, this, [this] { LoadVerifyGroups(); });
    }
    column->addWidget(m_topBar);
    m_groupGrid = gridOn(right, &m_srcGroups, "MasterGrid");
    m_billGrid = gridOn(right, &m_srcBills, "DetailGrid");
    column->addWidget(m_groupGrid, 1);
    column->addWidget(m_billGrid, 2);
    m_sums = new QLabel(right);
    m_sums->setObjectName(QStringLiteral("LabeldetailSum"));
    column->addWidget(m_sums);

    // A click in the tick column ticks or unticks the row.
    m_groupGrid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"Hook", Qt::CaseInsensitive) != 0 || m_viewMode || !Masterdataset.Active() || Masterdataset.IsEmpty()) return;
        const QString no = field(Masterdataset, "InvVerifyNo");
        TickGroup(no, !m_groups.contains(no));
    };
    m_billGrid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"Hook", Qt::CaseInsensitive) != 0 || !Detaildataset.Active() || Detaildataset.IsEmpty()) return;
        const QString kind = field(Detaildataset, "BlKindNo"), no = field(Detaildataset, "BlNo");
        TickBill(kind, no, !m_bills.contains(billKey(kind, no)));
    };
    SquareDt.AfterScroll.add([this](TDataSet&) { LoadVerifyGroups(); });
    connect(m_partyFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString typed = text.trimmed();
        SquareDt.SetFilter(typed.isEmpty() ? QString()
                                           : QStringLiteral("SquareManName LIKE %1 OR SquareManCode LIKE %1")
                                                 .arg(sql::quotedLiteral(QStringLiteral("%") + typed + u'%')));
        SquareDt.SetFiltered(!typed.isEmpty());
        refreshSums();
    });
}

TTBA003_3Frm::~TTBA003_3Frm() = default;

void TTBA003_3Frm::FormShow()
{
    TvqStandardForm::FormShow();
    if (m_shown || !DataModule()) return;
    m_shown = true;
    m_rule = m_book.makeRule(DataModule()->DBConn);
    for (TADODataSet* rows : {&SquareDt, &Masterdataset, &Detaildataset}) rows->SetConnection(&DataModule()->DBConn);
    if (m_viewMode) return;
    // The first company to start with.
    auto first = std::make_unique<TADODataSet>();
    first->SetConnection(&DataModule()->DBConn);
    first->SetCommandText(QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"));
    first->Open();
    if (!first->IsEmpty()) m_company->SetValue(first->Fields(0).AsString().trimmed());
    QuerySettlementParties();
}

QString TTBA003_3Frm::GetFilterCondition() const
{
    if (m_viewMode) return QStringLiteral(" 1=1 ");
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    if (const QString group = m_qVerifyNo->text().trimmed(); !group.isEmpty()) {
        bool whole = false;
        const qlonglong n = group.toLongLong(&whole);
        if (!whole) throw Exception(QStringLiteral("核销号必须为整数。"));
        return c.sql(QStringLiteral(" AND InvVerifyNo = ")).value(Variant(int64_t(n))).LiteralText();
    }
    if (const QString no = m_qBlNo->text().trimmed(); !no.isEmpty()) c.sql(QStringLiteral(" AND BlNo = ")).value(no);
    else if (const QString company = m_company->Value().trimmed(); !company.isEmpty())
        c.sql(QStringLiteral(" AND ComNo = ")).value(company);
    switch (m_qKind->currentIndex()) {
    case 1: c.sql(QStringLiteral(" AND BlKindNo = 'TBA005'")); break;
    case 2: c.sql(QStringLiteral(" AND BlKindNo <> 'TBA005' AND BlKindNo <> 'TBA004'")); break;
    case 3: c.sql(QStringLiteral(" AND BlKindNo = 'TBA004'")); break;
    default: break;
    }
    AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    return c.LiteralText();
}

QString TTBA003_3Frm::stateCondition(const QCheckBox* const boxes[3]) const
{
    QStringList marks;
    for (int i = 0; i < 3; ++i)
        if (boxes[i]->isChecked()) marks << QStringLiteral("(InvVerifyMark = '%1')").arg(QString::fromUtf8(MarkNames[i]));
    return marks.isEmpty() ? QString() : QStringLiteral(" AND (") + marks.join(QStringLiteral(" OR ")) + u')';
}

void TTBA003_3Frm::QuerySettlementParties()
{
    if (!DataModule()) return;
    try {
        const QString filter = GetFilterCondition() + stateCondition(m_queryStates);
        SquareDt.Close();
        SquareDt.SetCommandText(
            QStringLiteral("SELECT V.SquareManTypeNo, V.CAUnitNo, P.SquareManCode, P.SquareManName, SUM(V.jie) AS jie, SUM(V.dai) AS dai, "
                           "SUM(CASE WHEN V.BlKindNo = 'TBA005' THEN V.jie ELSE 0 END) AS QiChu, "
                           "SUM(CASE WHEN V.BlKindNo <> 'TBA005' AND V.BlKindNo <> 'TBA004' THEN V.jie ELSE 0 END) AS JinHuo "
                           "FROM (SELECT * FROM %2 WHERE %1) V LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = V.SquareManTypeNo "
                           "AND P.SquareManNo = V.CAUnitNo GROUP BY V.SquareManTypeNo, V.CAUnitNo, P.SquareManCode, P.SquareManName "
                           "ORDER BY P.SquareManCode")
                .arg(filter, m_book.source));
        {
            auto quiet = SquareDt.AfterScroll.suspend();
            SquareDt.Open();
        }
        refreshSums();
        LoadVerifyGroups();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
}

QString TTBA003_3Frm::currentParty(QString* type) const
{
    if (m_viewMode || !SquareDt.Active() || SquareDt.IsEmpty()) return {};
    if (type) *type = field(SquareDt, "SquareManTypeNo");
    return field(SquareDt, "CAUnitNo");
}

void TTBA003_3Frm::setHook(TDataSet& rows, bool on)
{
    rows.Edit();
    rows.FieldByName(QStringLiteral("Hook")).SetValue(Variant(on ? 1 : 0));
    rows.Post();
}

void TTBA003_3Frm::LoadVerifyGroups()
{
    if (!DataModule()) return;
    QString type;
    const QString party = currentParty(&type);
    QString where;
    if (m_viewMode) {
        where = QStringLiteral("InvVerifyNo = %1").arg(m_viewNo.toLongLong());
    } else {
        where = GetFilterCondition() + stateCondition(m_states) +
                QStringLiteral(" AND CAUnitNo = %1 AND SquareManTypeNo = %2").arg(sql::quotedLiteral(party), sql::quotedLiteral(type));
        m_partyCaption->setText(party.isEmpty() ? QString() : QStringLiteral("结算人：") + field(SquareDt, "SquareManName"));
    }
    Masterdataset.Close();
    Masterdataset.SetCommandText(
        QStringLiteral("SELECT V.SquareManTypeNo, V.CAUnitNo, V.InvVerifyNo, SUM(V.jie) AS jie, SUM(V.dai) AS dai, SUM(V.EndMoney) AS EndMoney, "
                       "COALESCE(H.BlStateMark, 0) AS InvVerifyMark, H.%5 AS InvVerifyDt, H.RecManNo AS InvVerifyManNo, E.EmpNm, "
                       "CASE WHEN H.BlStateMark = 1 THEN '已完结' WHEN V.InvVerifyNo = 0 THEN '未核销' ELSE '未完结' END AS InvVerifyMarkName, "
                       "0 AS Hook FROM (SELECT * FROM %2 WHERE %1) V LEFT OUTER JOIN %3 H ON H.%4 = V.InvVerifyNo "
                       "LEFT OUTER JOIN TAF074 E ON E.EmpNo = H.RecManNo GROUP BY V.SquareManTypeNo, V.CAUnitNo, V.InvVerifyNo, H.BlStateMark, "
                       "H.%5, H.RecManNo, E.EmpNm ORDER BY V.InvVerifyNo")
            .arg(where, m_book.source, m_book.header, m_book.column, m_book.headerDate));
    Masterdataset.Open();
    m_groups.clear();
    m_bills.clear();
    // The first group ticked at once; its bills follow.
    if (!Masterdataset.IsEmpty()) {
        Masterdataset.First();
        m_groups.insert(field(Masterdataset, "InvVerifyNo"));
        setHook(Masterdataset, true);
    }
    loadGroupBills();
}

void TTBA003_3Frm::loadGroupBills()
{
    QString type;
    const QString party = m_viewMode ? QString() : currentParty(&type);
    QStringList groups;
    // Numbers as numbers: the view's column has no type of its own to turn a text into one.
    for (const QString& g : m_groups) groups << QString::number(g.toLongLong());
    QString where = m_viewMode ? QStringLiteral("InvVerifyNo = %1").arg(m_viewNo.toLongLong())
                               : GetFilterCondition() + stateCondition(m_states) +
                                     QStringLiteral(" AND CAUnitNo = %1 AND SquareManTypeNo = %2").arg(sql::quotedLiteral(party), sql::quotedLiteral(type));
    if (!m_viewMode && !groups.isEmpty()) where += QStringLiteral(" AND InvVerifyNo IN (%1)").arg(groups.join(u','));
    if (!m_viewMode && Masterdataset.IsEmpty()) where = QStringLiteral("InvVerifyNo = -1");
    Detaildataset.Close();
    Detaildataset.SetCommandText(QStringLiteral("SELECT V.*, E.EmpNm, K.BlKindName, 0 AS Hook FROM (SELECT * FROM %2 WHERE %1) V "
                                                "LEFT OUTER JOIN TAF074 E ON E.EmpNo = V.RecManNo LEFT OUTER JOIN TAS030 K ON K.BlKindNo = V.BlKindNo "
                                                "ORDER BY V.InvVerifyNo, V.BlKindNo, V.BlNo")
                                     .arg(where, m_book.source));
    Detaildataset.Open();
    // The bills of the ticked groups other than "0" are ticked.
    for (Detaildataset.First(); !Detaildataset.Eof(); Detaildataset.Next()) {
        const QString group = field(Detaildataset, "InvVerifyNo");
        if (group != QLatin1String("0") && m_groups.contains(group)) {
            m_bills.insert(billKey(field(Detaildataset, "BlKindNo"), field(Detaildataset, "BlNo")));
            setHook(Detaildataset, true);
        }
    }
    Detaildataset.First();
    refreshSums();
}

void TTBA003_3Frm::TickGroup(const QString& verifyNo, bool on)
{
    if (m_viewMode) return;
    if (on) m_groups.insert(verifyNo);
    else m_groups.remove(verifyNo);
    if (Masterdataset.Locate(QStringLiteral("InvVerifyNo"), Variant(int64_t(verifyNo.toLongLong())))) setHook(Masterdataset, on);
    m_bills.clear();
    loadGroupBills();
}

void TTBA003_3Frm::TickBill(const QString& kind, const QString& billNo, bool on)
{
    if (!Detaildataset.Active()) return;
    // The clicked bill, and when ticked the bills linked with it: turned into it, or turned from the same bill or into that bill.
    QString shiftTo;
    if (Detaildataset.Locate(QStringLiteral("BlNo"), Variant(billNo))) shiftTo = field(Detaildataset, "ShiftToBN");
    QStringList marks;
    for (Detaildataset.First(); !Detaildataset.Eof(); Detaildataset.Next()) {
        const QString k = field(Detaildataset, "BlKindNo"), no = field(Detaildataset, "BlNo");
        const bool clicked = k == kind.trimmed() && no == billNo.trimmed();
        const QString rowShift = field(Detaildataset, "ShiftToBN");
        const bool linked = on && (rowShift == billNo.trimmed() ||
                                   (!shiftTo.isEmpty() && (rowShift == shiftTo || no == shiftTo)));
        if (!clicked && !linked) continue;
        if (on) m_bills.insert(billKey(k, no));
        else m_bills.remove(billKey(k, no));
        setHook(Detaildataset, on);
    }
    refreshSums();
}

QStringList TTBA003_3Frm::TickedGroups() const
{
    QStringList out(m_groups.begin(), m_groups.end());
    out.sort();
    return out;
}

QStringList TTBA003_3Frm::TickedBills() const
{
    QStringList out(m_bills.begin(), m_bills.end());
    out.sort();
    return out;
}

void TTBA003_3Frm::refreshSums()
{
    double qiChu = 0, jinHuo = 0;
    if (SquareDt.Active() && !SquareDt.IsEmpty()) {
        // Over the shown parties, back on the current one without loading its groups again.
        auto quiet = SquareDt.AfterScroll.suspend();
        const QString type = field(SquareDt, "SquareManTypeNo"), party = field(SquareDt, "CAUnitNo");
        for (SquareDt.First(); !SquareDt.Eof(); SquareDt.Next()) {
            qiChu += SquareDt.FieldByName(QStringLiteral("QiChu")).AsFloat();
            jinHuo += SquareDt.FieldByName(QStringLiteral("JinHuo")).AsFloat();
        }
        for (SquareDt.First(); !SquareDt.Eof(); SquareDt.Next())
            if (field(SquareDt, "SquareManTypeNo") == type && field(SquareDt, "CAUnitNo") == party) break;
    }
    m_qiChu->setText(money(qiChu));
    m_jinHuo->setText(money(jinHuo));
    double debit = 0, credit = 0;
    if (Detaildataset.Active()) {
        TDataSet copy;
        copy.Clone(Detaildataset);
        for (copy.First(); !copy.Eof(); copy.Next())
            if (m_bills.contains(billKey(field(copy, "BlKindNo"), field(copy, "BlNo")))) {
                debit += copy.FieldByName(QStringLiteral("jie")).AsFloat();
                credit += copy.FieldByName(QStringLiteral("dai")).AsFloat();
            }
    }
    m_sums->setText(QStringLiteral("勾选合计: 进货:%1元  发票:%2元 差额:%3元").arg(money(debit), money(credit), money(debit - credit)));
}

void TTBA003_3Frm::SaveVerification()
{
    const QStringList groups = TickedGroups();
    const QString caption = GetPhrase(7008);
    if (groups.isEmpty()) {
        MessageBox(this, GetPhrase(7054), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Besides group "0", one group at most.
    if (groups.size() > (groups.contains(QStringLiteral("0")) ? 2 : 1)) {
        MessageBox(this, GetPhrase(7055), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("您确实要核销勾选的记录吗？"), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    std::vector<TVerifiedBill> bills;
    for (const QString& key : TickedBills()) {
        const int slash = key.indexOf(u'/');
        bills.push_back({key.left(slash), key.mid(slash + 1)});
    }
    try {
        m_rule->SaveVerification(groups, bills);
    } catch (const std::exception& e) {
        // After a failed save the lists stay as they are.
        MessageBox(this, QString::fromUtf8(e.what()), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    LoadVerifyGroups();
}

void TTBA003_3Frm::CancelVerifications()
{
    const QStringList groups = TickedGroups();
    const QString caption = GetPhrase(7008);
    if (groups.isEmpty() || groups == QStringList{QStringLiteral("0")}) {
        MessageBox(this, GetPhrase(7054), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QStringLiteral("您确实要取消核销勾选的记录吗？"), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    try {
        m_rule->CancelVerifications(groups);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), caption, MB_OK | MB_ICONINFORMATION);
    }
    LoadVerifyGroups();
}

void TTBA003_3Frm::ShowBill(const QString& billNo)
{
    // That group alone: no parties, no top bar; it stays ticked.
    m_viewMode = true;
    // A number that is no whole number shows no group.
    bool whole = false;
    const qlonglong n = billNo.trimmed().toLongLong(&whole);
    m_viewNo = QString::number(whole ? n : -1);
    m_partyPanel->hide();
    m_topBar->hide();
    if (!DataModule()) return;
    if (!m_shown) FormShow();
    for (TADODataSet* rows : {&Masterdataset, &Detaildataset}) rows->SetConnection(&DataModule()->DBConn);
    if (!m_rule) m_rule = m_book.makeRule(DataModule()->DBConn);
    m_groups = {m_viewNo};
    LoadVerifyGroups();
}

TVerificationBook TTBA024Form::RebateBook()
{
    // The rebate verification's bills under the window's names: their number as InvVerifyNo.
    return {QStringLiteral("TBA024Form"), QStringLiteral("采购返款核销"),
            QStringLiteral("(SELECT X.*, X.RtnVerifyNo AS InvVerifyNo FROM VBA024 X WHERE X.BlProcStateNo = 'REA' AND X.BlActStateNo = 'Active') S"),
            QStringLiteral("TBA024"), QStringLiteral("RtnVerifyNo"), QStringLiteral("VerifyDt"),
            [](TADOConnection& c) -> std::unique_ptr<TTBA003_3Rule> { return std::make_unique<TTBA024Rule>(c); }};
}

TTBA024Form::TTBA024Form(QWidget* parent) : TTBA003_3Frm(RebateBook(), parent) {}

} // namespace orvia::modules::purchasing
