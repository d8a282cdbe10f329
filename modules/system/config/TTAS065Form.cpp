/*
 * Builds a configuration window whose single tab page holds option groups and an editor for
 * business affairs. Each option group turns a stored text into radio choices through its Read
 * function and back through its Build function. The first FormShow decides whether the page is
 * visible, then loads the groups and the affairs. Affair edits live in m_affairs: MoveAffairs
 * changes inUse, fillAffairLists redraws both lists from it, and SaveAffairs writes the entries
 * whose inUse differs from stored. m_affairEditing gates moving and saving, and both saving and
 * cancelling end with a reload from the database.
 */
#include "modules/system/config/TTAS065Form.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "modules/system/config/CloseDialog.h"
#include "modules/system/config/ReturnBillDepots.h"
#include "modules/system/config/TPsiOptionGroup.h"
#include "framework/forms/FormRoutines.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Two choices stored as "0" and "1" (the first choice as `first`); any other
// text, the empty one included, shows the choice `otherwise`.
void twoWay(TPsiOptionGroup& g, const QString& name, const QStringList& choices, const char* first, int otherwise)
{
    g.AddChoices(name, {}, choices);
    const QString firstValue = QString::fromLatin1(first);
    // The second text is the opposite digit of the first: `first` "0" gives "1", and "1" gives
    // "0".
    const QString secondValue = firstValue == u"0" ? QStringLiteral("1") : QStringLiteral("0");
    // Captured by value, because the function is stored in the group and runs after this call has
    // returned. `otherwise` is a choice index, not a stored text: with `first` "0" and `otherwise`
    // 1, an empty text selects the second choice, and Build would then give "1".
    g.Read = [=](TPsiOptionGroup& group, const QString& text) {
        group.SetChoice(0, text == firstValue ? 0 : text == secondValue ? 1 : otherwise);
    };
    g.Build = [=](TPsiOptionGroup& group) { return group.Choice(0) == 0 ? firstValue : secondValue; };
}

// The product numbers of the login as an IN list (one empty number without any).
QString productList(const TvqDM& dm) { return dm.ProductNoList.isEmpty() ? sql::quotedLiteral(QString()) : dm.ProductNoList; }

// These words are the stored form of the disabled attributes and are matched by index with the
// rows added in buildGroups. Changing a word makes texts already stored with the old one read as
// enabled. The third row is captioned 物理属性, but its stored word is 外观属性.
const char* const AttributeWords[] = {"品类信息", "价格信息", "外观属性", "生产属性"};

// The count a statement answers in its column N.
int scalarInt(TADOConnection& connection, const QString& sqlText)
{
    // The statement must name its result N. A COUNT answers one row even when nothing matches, so
    // the 0 for an empty result is only a fallback.
    TADODataSet ds;
    ds.SetConnection(&connection);
    ds.SetCommandText(sqlText);
    ds.Open();
    return ds.IsEmpty() ? 0 : ds.FieldByName(QStringLiteral("N")).AsInteger();
}

} // namespace

TTAS065Form::TTAS065Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAS065Form"));
    setCaption(QStringLiteral("进销存系统配置"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    btnExit = new QPushButton(QStringLiteral("退出"), ClientArea());
    btnExit->setObjectName(QStringLiteral("btnExit"));
    top->addWidget(btnExit);
    layout->addLayout(top);
    connect(btnExit, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    Pages->addTab(page, QStringLiteral("进销存"));
    layout->addWidget(Pages, 1);
    // The grid has to be on the page before the two build calls, since both fetch it with
    // page->layout() and place their boxes in it.
    auto* pageLayout = new QGridLayout(page);
    (void)pageLayout;
    // The affairs box fills row 0 across both columns; the option groups start in row 1.
    buildAffairs(page);
    buildGroups(page);
}

// Every group gets its rows with AddChoices, whose order gives the index used by Choice and
// SetChoice, and a Read and Build pair that must stay inverse to each other. A new group needs
// both, and has to go through `add`.
void TTAS065Form::buildGroups(QWidget* page)
{
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // Entering the group in m_groups is what lets FormShow load it and Group() find it; placing it
    // in the grid alone would do neither.
    auto add = [&](TPsiOptionGroup* g, int row, int column) {
        m_groups.push_back(g);
        grid->addWidget(g, row, column);
        return g;
    };
    // Transfers: "not needed" only while no transfer bill waits unclosed.
    TPsiOptionGroup* transfer = add(new TPsiOptionGroup(QStringLiteral("GroupBox9"), QStringLiteral("调拔确认设置"),
                                                        QStringLiteral("TBC007"), QStringLiteral("0表示需要确认，1表示不需要确认"), 0, page),
                                    1, 0);
    // An empty or unknown stored text shows the second choice, "不需要调入确认".
    twoWay(*transfer, QStringLiteral("IfTraControl"), {QStringLiteral("需要调入确认"), QStringLiteral("不需要调入确认")}, "0", 1);
    // Returning false refuses the write. Only choice 1, no confirmation, is checked against the
    // bills; going back to choice 0 passes without a query.
    transfer->MayWrite = [this](TPsiOptionGroup& g) {
        if (g.Choice(0) != 1 || !DataModule()) return true;
        TADOConnection& conn = DataModule()->DBConn;
        const int open = scalarInt(conn, QStringLiteral("SELECT COUNT(*) AS N FROM TBC007 WHERE BlProcStateNo = 'REA'"));
        if (open == 0) return true;
        // The choice is set back before the message appears, so the group shows "需要调入确认" again
        // once the write is refused.
        g.SetChoice(0, 0);
        QString text;
        // Up to 100 open bills are listed by number, one per line; from 101 on only the count is
        // shown, which keeps the message box from growing without bound.
        if (open <= 100) {
            text = QStringLiteral("未结案的单据有:");
            TADODataSet bills;
            bills.SetConnection(&conn);
            bills.SetCommandText(QStringLiteral("SELECT BlNo FROM TBC007 WHERE BlProcStateNo = 'REA' ORDER BY BlNo"));
            bills.Open();
            for (bills.First(); !bills.Eof(); bills.Next())
                text += QStringLiteral("\n\r") + bills.FieldByName(QStringLiteral("BlNo")).AsString();
        } else {
            text = QStringLiteral("存在%1条记录已生效未结案的单据！").arg(open);
        }
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    };

    TPsiOptionGroup* sales = add(new TPsiOptionGroup(QStringLiteral("GroupBox7"), QStringLiteral("销售价格控制"), QStringLiteral("TBC003PRICE"),
                                                     QStringLiteral("0表示不控制，1按商品统一价整单控制，2按价目表价格整单控制"), 2, page),
                                 1, 1);
    sales->AddChoices(QStringLiteral("TBC003Control"), {},
                      {QStringLiteral("按商品统一价整单控制"), QStringLiteral("按价目表价格整单控制"), QStringLiteral("不控制")});
    // The choice order differs from the stored digits: "1" is choice 0, "2" is choice 1, and "0",
    // empty or unknown text is choice 2. Build reverses exactly this mapping, so the two must be
    // changed together.
    sales->Read = [](TPsiOptionGroup& g, const QString& t) { g.SetChoice(0, t == u"1" ? 0 : t == u"2" ? 1 : 2); };
    sales->Build = [](TPsiOptionGroup& g) {
        const int c = g.Choice(0);
        return c == 0 ? QStringLiteral("1") : c == 1 ? QStringLiteral("2") : QStringLiteral("0");
    };

    TPsiOptionGroup* purchase = add(new TPsiOptionGroup(QStringLiteral("GroupBox6"), QStringLiteral("采购价格控制"), QStringLiteral("TBC001PRICE"),
                                                        QStringLiteral("0表示不控制，1表示控制"), 2, page),
                                    2, 0);
    // Here the first choice is stored as "1", so 控制最高进价 writes "1" and 不控制 writes "0". An empty
    // text shows 不控制.
    twoWay(*purchase, QStringLiteral("TBC001Control"), {QStringLiteral("控制最高进价"), QStringLiteral("不控制")}, "1", 1);

    TPsiOptionGroup* stock = add(new TPsiOptionGroup(QStringLiteral("GroupBox8"), QStringLiteral("出入库确认设置"), QStringLiteral("TBC013"),
                                                     QStringLiteral("0表示需确认，1表示无确认"), 0, page),
                                 2, 1);
    stock->AddChoices(QStringLiteral("TBC013RadioGroup"), QStringLiteral("入库单:"), {QStringLiteral("需要入库确认"), QStringLiteral("不需要入库确认")});
    stock->AddChoices(QStringLiteral("TBC015RadioGroup"), QStringLiteral("出库单:"), {QStringLiteral("需要出库确认"), QStringLiteral("不需要出库确认")});
    // One text carries both rows. "TBC013=1;TBC015=0" splits into two items and selects choice 1
    // in the first row and choice 0 in the second. The items are checked by position as well as by
    // name, so swapped items are ignored.
    stock->Read = [](TPsiOptionGroup& g, const QString& t) {
        // Both rows start at "confirmation needed", which is what remains when the text is empty,
        // has fewer than two items or names something else.
        g.SetChoice(0, 0);
        g.SetChoice(1, 0);
        const QStringList items = t.split(u';');
        if (t.isEmpty() || items.size() < 2) return;
        // value(i) answers an empty string for a missing part, so an item without "=" reads as 0
        // instead of running past the list.
        const auto part = [](const QString& item, int i) { return item.split(u'=').value(i).trimmed(); };
        if (part(items[0], 0) == u"TBC013") g.SetChoice(0, part(items[0], 1).toInt());
        if (part(items[1], 0) == u"TBC015") g.SetChoice(1, part(items[1], 1).toInt());
    };
    // The choice index is itself the stored digit: choices 0 and 1 give "TBC013=0;TBC015=1".
    // Reordering the radio buttons would change the meaning of stored texts.
    stock->Build = [](TPsiOptionGroup& g) { return QStringLiteral("TBC013=%1;TBC015=%2").arg(g.Choice(0)).arg(g.Choice(1)); };

    TPsiOptionGroup* attributes = add(new TPsiOptionGroup(QStringLiteral("GroupBox4"), QStringLiteral("启用商品属性"), QStringLiteral("TAF068"),
                                                          QString(), 0, page),
                                      3, 0);
    const char* const rows[][2] = {{"PLGroup", "品类信息:"}, {"JGGroup", "价格信息:"}, {"WGGroup", "物理属性:"}, {"SCGroup", "生产属性:"}};
    // The rows are added in the order of AttributeWords; Read and Build rely on row i and word i
    // belonging together.
    for (const auto& r : rows)
        attributes->AddChoices(QString::fromLatin1(r[0]), QString::fromUtf8(r[1]), {QStringLiteral("启用"), QStringLiteral("不启用")});
    // The text names the attributes that are switched off, so an empty one enables all four.
    // "价格信息,生产属性" sets rows 1 and 3 to 不启用 and leaves rows 0 and 2 at 启用.
    attributes->Read = [](TPsiOptionGroup& g, const QString& t) {
        for (int i = 0; i < 4; ++i) g.SetChoice(i, t.contains(QString::fromUtf8(AttributeWords[i])) ? 1 : 0);
    };
    // Collects the words of the disabled rows in row order; with everything enabled the result is
    // an empty text.
    attributes->Build = [](TPsiOptionGroup& g) {
        QStringList off;
        for (int i = 0; i < 4; ++i)
            if (g.Choice(i) == 1) off << QString::fromUtf8(AttributeWords[i]);
        return off.join(u',');
    };

    TPsiOptionGroup* serials = add(new TPsiOptionGroup(QStringLiteral("GroupBoxOutLeash"), QStringLiteral("序列号出库约束设置"),
                                                       QStringLiteral("TBC025_1"),
                                                       QStringLiteral("0表示序列号出库时需要约束控制，1表示不需要约束控制"), 0, page),
                                   3, 1);
    // Unlike the transfer group, an empty or unknown text falls back to the first choice here, so
    // the constraint applies unless "1" is stored.
    twoWay(*serials, QStringLiteral("IfOutLeashControl"), {QStringLiteral("需要约束"), QStringLiteral("不需要约束")}, "0", 0);

    // A plain box, not a TPsiOptionGroup: it stays out of m_groups, and its read-only memo is
    // filled by RefreshDepotMemo instead of Load.
    auto* depots = new QGroupBox(QStringLiteral("退回类单据仓库约束设置"), page);
    depots->setObjectName(QStringLiteral("GroupBox5"));
    auto* depotLayout = new QVBoxLayout(depots);
    DepotMemo = new QTextEdit(depots);
    DepotMemo->setObjectName(QStringLiteral("DepotMemo"));
    DepotMemo->setReadOnly(true);
    depotLayout->addWidget(DepotMemo);
    btnDepotSet = new QPushButton(QStringLiteral("设置"), depots);
    btnDepotSet->setObjectName(QStringLiteral("btnDepotSet"));
    depotLayout->addWidget(btnDepotSet, 0, Qt::AlignRight);
    grid->addWidget(depots, 4, 0, 1, 2);
    // The memo is read again after the called window returns, whatever its outcome, so a changed
    // setting shows at once.
    connect(btnDepotSet, &QPushButton::clicked, this, [this] {
        ShowCallFormModal(QStringLiteral("TBC001_2"), this);
        RefreshDepotMemo();
    });
}

void TTAS065Form::buildAffairs(QWidget* page)
{
    auto* box = new QGroupBox(QStringLiteral("事务设置"), page);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* layout = new QGridLayout(box);
    auto list = [box](const char* name) {
        auto* l = new QListWidget(box);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    SystemList = list("SystemList");
    StartAffair = list("StartAffair");
    StopAffair = list("StopAffair");
    layout->addWidget(new QLabel(QStringLiteral("系统导航"), box), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("启用事务"), box), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("停用事务"), box), 0, 3);
    layout->addWidget(SystemList, 1, 0);
    layout->addWidget(StartAffair, 1, 1);
    layout->addWidget(StopAffair, 1, 3);
    auto* moves = new QVBoxLayout;
    auto button = [box, moves](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), box);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        moves->addWidget(b);
        return b;
    };
    // The arrows follow the layout: the list in use stands left of these buttons in column 1, the
    // stopped one right of them in column 3.
    btnUseAll = button("ActSetAllAffairUse", "<<", "启用全部事务");
    btnUse = button("ActSetAffairUse", "<", "启用事务");
    btnStop = button("ActSetAffairStop", ">", "禁用事务");
    btnStopAll = button("ActSetAllAffairStop", ">>", "停用全部事务");
    layout->addLayout(moves, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnAffairSet = new QPushButton(QStringLiteral("设置"), box);
    btnAffairSet->setObjectName(QStringLiteral("actSet1"));
    btnAffairOk = new QPushButton(QStringLiteral("确定"), box);
    btnAffairOk->setObjectName(QStringLiteral("actOK1"));
    buttons->addWidget(btnAffairSet);
    buttons->addWidget(btnAffairOk);
    layout->addLayout(buttons, 2, 0, 1, 4);
    static_cast<QGridLayout*>(page->layout())->addWidget(box, 0, 0, 1, 2);

    connect(btnUseAll, &QPushButton::clicked, this, [this] { MoveAffairs(true, true); });
    connect(btnUse, &QPushButton::clicked, this, [this] { MoveAffairs(true, false); });
    connect(btnStop, &QPushButton::clicked, this, [this] { MoveAffairs(false, false); });
    connect(btnStopAll, &QPushButton::clicked, this, [this] { MoveAffairs(false, true); });
    // A double click follows the enabled state of the matching button, so outside editing it does
    // nothing.
    connect(StartAffair, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnStop->isEnabled()) MoveAffairs(false, false);
    });
    connect(StopAffair, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnUse->isEnabled()) MoveAffairs(true, false);
    });
    connect(SystemList, &QListWidget::itemClicked, this, [this] {
        ReloadAffairs();
        updateMoveButtons();
    });
    // One button serves both roles: it starts editing, and while editing it cancels.
    // setAffairEditing changes its caption to match.
    connect(btnAffairSet, &QPushButton::clicked, this, [this] {
        if (m_affairEditing) {
            CancelAffairs();
        } else {
            setAffairEditing(true);
        }
    });
    connect(btnAffairOk, &QPushButton::clicked, this, [this] { SaveAffairs(); });
    // Has to come after the lists and all the buttons exist, because it sets the button states and
    // counts the rows of both lists.
    setAffairEditing(false);
}

// Compares object names, not captions; callers must expect a null result for an unknown name.
TPsiOptionGroup* TTAS065Form::Group(const QString& name) const
{
    for (TPsiOptionGroup* g : m_groups)
        if (g->objectName() == name) return g;
    return nullptr;
}

// The page is shown when at least one row for object 1511 has StopUseState 1 both on itself and on
// its system, within the login's products. Without a data module the page stays hidden.
bool TTAS065Form::pageShown()
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    const QString products = productList(*dm);
    return scalarInt(dm->DBConn, QStringLiteral("SELECT COUNT(*) AS N FROM VAS030_01 V INNER JOIN TAF201 T ON T.SysNo = V.SysNo "
                                                "WHERE V.ObjectNo = 1511 AND V.StopUseState = 1 AND T.StopUseState = 1 "
                                                "AND T.PrdNo IN (%1)")
                                     .arg(products)) > 0;
}

void TTAS065Form::FormShow()
{
    TvqStandardForm::FormShow();
    OperateBar()->hide();
    // Groups and affairs are loaded on the first show only, so showing the window again keeps the
    // current choices and moves; the depot memo is refreshed on each show.
    if (FirstShow()) {
        const bool shown = pageShown();
        Pages->setTabVisible(0, shown);
        // setTabVisible governs the tab itself; the content widget is hidden along with it so that
        // its controls do not remain on view.
        Pages->widget(0)->setVisible(shown);
        for (TPsiOptionGroup* g : m_groups) g->Load();
        ReloadAffairs();
    }
    RefreshDepotMemo();
}

void TTAS065Form::RefreshDepotMemo() { DepotMemo->setPlainText(ReturnDepotMemo(GetSysCfgText(ReturnDepotKey)).join(u'\n')); }

// Rebuilds m_affairs from the database, which drops every move not yet saved. CancelAffairs
// depends on that.
void TTAS065Form::ReloadAffairs()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString products = productList(*dm);
    // Affairs below 2000 that an object of the product's systems takes part in.
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    // EXISTS instead of a join keeps an affair to one row even when several of its objects match.
    ds.SetCommandText(QStringLiteral("SELECT A.AffairNo, A.AffairName, A.StopUseState, A.ListSn FROM TAS065 A WHERE EXISTS "
                                     "(SELECT 1 FROM TAS103 L INNER JOIN VAS030_01 V ON V.ObjectNo = L.ObjectNo "
                                     "WHERE L.AffairNo = A.AffairNo AND V.SysNo IS NOT NULL AND V.PrdNo IN (%1)) "
                                     "ORDER BY A.ListSn, A.AffairNo")
                          .arg(products));
    ds.Open();
    m_affairs.clear();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        bool number = false;
        const QString no = ds.FieldByName(QStringLiteral("AffairNo")).AsString().trimmed();
        // The number is stored as text, so the limit is tested here. toInt sets `number` before
        // the right-hand side reads it: "1999" stays, "2000" is skipped, and a text that is no
        // number gives 0 and is skipped by the second test.
        if (no.toInt(&number) >= 2000 || !number) continue;
        // Despite the column's name, 1 means in use. `inUse` and `stored` start equal, so a fresh
        // load has nothing to save.
        const bool inUse = ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() == 1;
        m_affairs.push_back({no, ds.FieldByName(QStringLiteral("AffairName")).AsString(), inUse, inUse});
    }
    ds.Close();
    SystemList->clear();
    ds.SetCommandText(QStringLiteral("SELECT SysName FROM TAF201 WHERE PrdNo IN (%1) ORDER BY ListSn, SysNo").arg(products));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) SystemList->addItem(ds.FieldByName(QStringLiteral("SysName")).AsString());
    fillAffairLists();
}

// Redraws both lists from m_affairs, keeping its order. Each item carries the affair number, by
// which MoveAffairs finds the entry again. Clearing also loses the current rows.
void TTAS065Form::fillAffairLists()
{
    StartAffair->clear();
    StopAffair->clear();
    for (const Affair& a : m_affairs) {
        auto* item = new QListWidgetItem(a.name);
        item->setData(Qt::UserRole, a.no);
        (a.inUse ? StartAffair : StopAffair)->addItem(item);
    }
    updateMoveButtons();
}

void TTAS065Form::setAffairEditing(bool on)
{
    m_affairEditing = on;
    btnAffairSet->setText(on ? QStringLiteral("取消") : QStringLiteral("设置"));
    btnAffairOk->setEnabled(on);
    updateMoveButtons();
}

// A move button depends on the list it takes from: with three affairs in use and none stopped, the
// stop buttons are enabled during editing and the use buttons are not.
void TTAS065Form::updateMoveButtons()
{
    const bool used = m_affairEditing && StartAffair->count() > 0;
    const bool stopped = m_affairEditing && StopAffair->count() > 0;
    btnStop->setEnabled(used);
    btnStopAll->setEnabled(used);
    btnUse->setEnabled(stopped);
    btnUseAll->setEnabled(stopped);
}

void TTAS065Form::MoveAffairs(bool toUse, bool all)
{
    if (!m_affairEditing) return;
    QListWidget* source = toUse ? StopAffair : StartAffair;
    QStringList moved;
    // Without a current row the first item is taken, so repeated clicks work down the list from
    // the top. An empty source leaves `moved` empty and nothing changes.
    if (all) {
        for (int i = 0; i < source->count(); ++i) moved << source->item(i)->data(Qt::UserRole).toString();
    } else if (QListWidgetItem* current = source->currentItem() ? source->currentItem() : source->item(0)) {
        moved << current->data(Qt::UserRole).toString();
    }
    for (Affair& a : m_affairs)
        if (moved.contains(a.no)) a.inUse = toUse;
    // The numbers were collected as strings beforehand because this call deletes the items they
    // came from.
    fillAffairLists();
    // The moved affair becomes current in the other list.
    QListWidget* target = toUse ? StartAffair : StopAffair;
    // After moving all, the last one moved becomes current. The isEmpty test protects last(),
    // which needs a non-empty list.
    for (int i = 0; i < target->count() && !moved.isEmpty(); ++i)
        if (target->item(i)->data(Qt::UserRole).toString() == moved.last()) target->setCurrentRow(i);
}

bool TTAS065Form::SaveAffairs()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_affairEditing) return false;
    bool saved = false;
    try {
        // commit is reached only when every update has run; an exception from any of them skips it
        // and ends in the error message.
        TADOTransaction transaction(dm->DBConn);
        // An affair moved away and back again has inUse equal to stored and gets no update.
        for (const Affair& a : m_affairs)
            if (a.inUse != a.stored)
                ExecuteSQL(QStringLiteral("UPDATE TAS065 SET StopUseState = :State WHERE AffairNo = :AffairNo"),
                           {{QStringLiteral("State"), Variant(a.inUse ? 1 : 0)}, {QStringLiteral("AffairNo"), Variant(a.no)}},
                           &dm->DBConn);
        transaction.commit();
        saved = true;
    } catch (const std::exception&) {
        saved = false;
    }
    // The message waits until the try block has ended, so the transaction object is gone before
    // the box waits for the user.
    if (saved)
        MessageBox(this, QStringLiteral("设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    else
        MessageBox(this, QStringLiteral("数据保存出错，请刷新后重新执行!"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    // Editing ends after a failure too, and the reload then shows the states the database really
    // holds instead of the attempted moves.
    setAffairEditing(false);
    ReloadAffairs();
    return saved;
}

void TTAS065Form::CancelAffairs()
{
    setAffairEditing(false);
    ReloadAffairs();
}

} // namespace orvia::modules::system
