/*
 * Copies chosen voucher rows of one sub-item template into other sub-items, in two steps.
 * SetSource and SetTree supply the input; FormShow then loads the rows, Next turns the ticked ones
 * into a list of allowed targets, and Save groups the chosen targets by field type and hands them
 * to Copy. A target sits either in Candidates or in Chosen, and its key in Qt::UserRole identifies
 * it throughout. The ticks of the first step are read again at saving.
 */
#include "modules/ledger/posting/TTAC031_BatchCopyDg.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/posting/TemplateSubItems.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::ledger {

namespace {

const QString MarkField = QStringLiteral("Mark");
// A list of TAC031 keys the procedure takes in one text.
constexpr int MaxListText = 7990;

bool fundKinds(const QString& kind, int fieldType)
{
    // Both conditions must hold: TCB001_1 with field type 1 or 6 counts, with field type 3 it does
    // not. For these kinds the two types share one tree, so the callers handle them together.
    static const QStringList kinds{QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"), QStringLiteral("TCB002_2"),
                                   QStringLiteral("WLLX")};
    return kinds.contains(kind.trimmed().toUpper()) && (fieldType == 1 || fieldType == 6);
}

} // namespace

TTAC031_BatchCopyDg::TTAC031_BatchCopyDg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAC031_BatchCopyDg"));
    setCaption(QStringLiteral("请选择需要复制的凭证分录"));
    resize(720, 480);
    // The tick column is a calculated field, created before Rows is opened; it is not a column of
    // the query.
    Rows.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(ClientArea());
    Steps = new QStackedWidget(ClientArea());
    layout->addWidget(Steps);

    auto* first = new QWidget(Steps);
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(new QLabel(QStringLiteral("请勾选需要复制的分录明细"), first));
    m_grid = new TDBGrid(first);
    m_grid->setObjectName(QStringLiteral("RowGrid"));
    firstLayout->addWidget(m_grid, 1);
    Steps->addWidget(first);

    auto* second = new QWidget(Steps);
    auto* lists = new QGridLayout(second);
    m_candidatesLabel = new QLabel(second);
    m_chosenLabel = new QLabel(second);
    Candidates = new QListWidget(second);
    Candidates->setObjectName(QStringLiteral("UnSelGrid"));
    Chosen = new QListWidget(second);
    Chosen->setObjectName(QStringLiteral("SelGrid"));
    auto* moves = new QVBoxLayout;
    const auto moveButton = [&](const char* name, const char* caption, auto work) {
        auto* b = new QPushButton(QString::fromUtf8(caption), second);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, work);
        moves->addWidget(b);
    };
    moveButton("Button1", ">", [this] {
        // With no current item the button does nothing.
        if (auto* item = Candidates->currentItem()) Choose(item->data(Qt::UserRole).toString());
    });
    moveButton("Button2", ">>", [this] { ChooseAll(); });
    moveButton("Button3", "<", [this] {
        if (auto* item = Chosen->currentItem()) Unchoose(item->data(Qt::UserRole).toString());
    });
    moveButton("Button4", "<<", [this] { UnchooseAll(); });
    moves->addStretch(1);
    connect(Candidates, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Choose(item->data(Qt::UserRole).toString()); });
    connect(Chosen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { Unchoose(item->data(Qt::UserRole).toString()); });
    NaviTree = new QTreeWidget(second);
    NaviTree->setObjectName(QStringLiteral("NaviTree"));
    NaviTree->setHeaderLabel(QStringLiteral("导航树"));
    connect(NaviTree, &QTreeWidget::currentItemChanged, this, [this] { filterCandidates(); });
    lists->addWidget(NaviTree, 0, 0, 2, 1);
    lists->addWidget(m_candidatesLabel, 0, 1);
    lists->addWidget(m_chosenLabel, 0, 3);
    lists->addWidget(Candidates, 1, 1);
    lists->addLayout(moves, 1, 2);
    lists->addWidget(Chosen, 1, 3);
    Steps->addWidget(second);

    connect(AddButton(QStringLiteral("btnSave"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Save(); });
    connect(AddButton(QStringLiteral("btnNext"), QStringLiteral("下一步")), &QPushButton::clicked, this, [this] { Next(); });
    connect(AddButton(QStringLiteral("btnPrev"), QStringLiteral("上一步")), &QPushButton::clicked, this, [this] { Prev(); });
}

TTAC031_BatchCopyDg::~TTAC031_BatchCopyDg() = default;

void TTAC031_BatchCopyDg::SetSource(const QList<int>& rowIds, const QString& kind, int fieldType, const QString& item)
{
    // These values are only stored here. FormShow reads the row IDs and Next the rest, so they
    // must be set before the dialog is shown.
    m_rowIds = rowIds;
    m_kind = kind.trimmed();
    m_fieldType = fieldType;
    m_item = item.trimmed();
}

void TTAC031_BatchCopyDg::SetTree(const QString& treeSql, const QString& label)
{
    // Next embeds this text in parentheses as a subquery, so it must be a select that can stand
    // there and must yield GathPayKindNo, GathPayKindName, ParentNo, NoPath and ListSn. The label
    // completes the caption of the second step.
    m_treeSql = treeSql;
    m_label = label;
}

void TTAC031_BatchCopyDg::FormShow()
{
    TvqDialog::FormShow();
    // Cleared at each showing, so a save from an earlier one is not reported again.
    m_saved = false;
    Prev();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The helper of an earlier showing works on this grid and is released before the rows under it
    // are closed.
    m_ticks.reset();
    Rows.Close();
    Rows.SetConnection(&dm->DBConn);
    // The leading -1 keeps the IN list valid when there are no rows: none gives "IN (-1)", rows 4
    // and 7 give "IN (-1,4,7)".
    QStringList ids{QStringLiteral("-1")};
    for (int id : m_rowIds) ids << QString::number(id);
    // The keys are numbers the editor read; nothing typed reaches the text.
    Rows.SetCommandText(QStringLiteral("SELECT * FROM VAC032 WHERE IDNo IN (%1) ORDER BY RowNo").arg(ids.join(u',')));
    Rows.Open();
    m_grid->SetDataSet(&Rows);
    ShowOnlyColumns(*m_grid, {{MarkField, QStringLiteral(" ")}, {QStringLiteral("RowNo"), QStringLiteral("序号")},
                              {QStringLiteral("NamePath"), QStringLiteral("会计科目")}, {QStringLiteral("JDOrientationName"), QStringLiteral("借贷方向")},
                              {QStringLiteral("UniteMark"), QStringLiteral("合并标识")}, {QStringLiteral("SumOriginName"), QStringLiteral("金额来源")},
                              {QStringLiteral("RowMark"), QStringLiteral("分录号")}, {QStringLiteral("Brief"), QStringLiteral("摘要")}});
    // Ticks are kept by IDNo rather than by grid position, so Tick, Next and Save all deal in row
    // IDs.
    m_ticks = std::make_unique<TGridSelect>(m_grid, MarkField, QStringLiteral("IDNo"));
    m_ticks->Checkable = true;
    // All rows start ticked; the user unticks those not wanted.
    m_ticks->SelectAll();
}

void TTAC031_BatchCopyDg::Tick(int rowId, bool on)
{
    // Until FormShow has loaded the rows there is nothing to tick, and the call is ignored.
    if (!m_ticks) return;
    if (on) m_ticks->Select(Variant(rowId));
    else m_ticks->Unselect(Variant(rowId));
}

bool TTAC031_BatchCopyDg::Next()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_ticks) return false;
    QStringList ticked;
    m_ticks->GetSelectedList(ticked);
    if (ticked.isEmpty()) {
        MessageBox(this, QStringLiteral("请勾选需要复制的凭证分录！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The sub-items whose templates hold a ticked row's subject already, the source among them.
    QSet<QString> excluded{m_item};
    std::vector<std::pair<QString, Variant>> args{{QStringLiteral("Kind"), Variant(m_kind)}};
    QStringList idParams;
    for (const QString& id : ticked) {
        // The size is read before the append here and after it on the next line, hence the - 1
        // there: three ticked rows give :I0, :I1 and :I2 in both the text and the arguments.
        idParams << QStringLiteral(":I%1").arg(idParams.size());
        args.emplace_back(QStringLiteral("I%1").arg(idParams.size() - 1), Variant(id.toInt()));
    }
    const bool fund = fundKinds(m_kind, m_fieldType);
    // The Type argument is added only when the text contains :Type. The fund query names both of
    // its types directly and takes no such argument.
    QString types = QStringLiteral("COALESCE(T.FieldType, 0) = :Type");
    if (fund) types = QStringLiteral("COALESCE(T.FieldType, 0) IN (1, 6)");
    else args.emplace_back(QStringLiteral("Type"), Variant(m_fieldType));
    // One shared subject is enough to exclude a template, even if the other ticked rows have
    // subjects it lacks.
    auto holding = bills::openRows(dm->DBConn,
                                   QStringLiteral("SELECT T.BlField, T.FieldType FROM TAC031 T WHERE T.BlKindNo = :Kind AND %1 AND EXISTS (SELECT 1 FROM TAC032 R "
                                                  "WHERE R.TemplateNo = T.TemplateNo AND R.AcctSubjectNo IN (SELECT S.AcctSubjectNo FROM TAC032 S WHERE S.ID IN (%2)))")
                                       .arg(types, idParams.join(u',')),
                                   args);
    for (holding->First(); !holding->Eof(); holding->Next()) {
        const QString field = holding->Fields(0).AsString().trimmed();
        // Kinds are stored bare but carry a "P" in the tree. A stored 12 is therefore excluded as
        // P12 under type 1 and as 12 under type 6.
        excluded << (fund && holding->Fields(1).AsInteger() == 1 ? QString(u'P' + field) : field);
    }
    // The source of type 1 is excluded in its tree form as well, for example P12 for item 12.
    if (fund && m_fieldType == 1) excluded << u'P' + m_item;
    // Leaves only: no item of the whole tree has a candidate as its parent.
    auto tree = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM (%1) VI ORDER BY ListSn, GathPayKindNo").arg(m_treeSql));
    QSet<QString> parents;
    // Parents are gathered before anything is excluded, so an item whose children are all excluded
    // still counts as a group and is not offered as a target.
    for (tree->First(); !tree->Eof(); tree->Next()) parents << tree->FieldByName(QStringLiteral("ParentNo")).AsString().trimmed();
    Candidates->clear();
    Chosen->clear();
    NaviTree->clear();
    // The tree of the sub-items that may be copied into: every node's parent as listed, or a root.
    std::map<QString, QTreeWidgetItem*> nodes;
    // Links are resolved in a second pass, because a child may be listed before its parent. An
    // excluded parent has no node, so its children become top-level nodes.
    std::vector<std::pair<QTreeWidgetItem*, QString>> parentOf;
    for (tree->First(); !tree->Eof(); tree->Next()) {
        const QString key = tree->FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed();
        if (key.isEmpty() || excluded.contains(key)) continue;
        const QString name = tree->FieldByName(QStringLiteral("GathPayKindName")).AsString().trimmed();
        auto* node = new QTreeWidgetItem(QStringList{key + u' ' + name});
        node->setData(0, Qt::UserRole, key);
        nodes.emplace(key, node);
        parentOf.emplace_back(node, tree->FieldByName(QStringLiteral("ParentNo")).AsString().trimmed());
        // Groups get a node for navigation but no entry among the candidates.
        if (parents.contains(key)) continue;
        auto* item = new QListWidgetItem(key + u' ' + name, Candidates);
        item->setData(Qt::UserRole, key);
        // The path is kept with the item for filterCandidates, which matches the chosen node
        // against it.
        item->setData(Qt::UserRole + 1, tree->FieldByName(QStringLiteral("NoPath")).AsString().trimmed());
    }
    for (const auto& [node, parent] : parentOf) {
        const auto at = nodes.find(parent);
        // The second condition keeps an item that names itself as parent from being added below
        // itself; it goes to the top level.
        if (at != nodes.end() && at->second != node) at->second->addChild(node);
        else NaviTree->addTopLevelItem(node);
    }
    NaviTree->expandAll();
    // Hiding the tree also turns the filter off, since filterCandidates ignores the current node
    // of a hidden tree.
    NaviTree->setVisible(!(m_kind == u"TBC003" && m_fieldType == 3));
    setCaption(QStringLiteral("请选择需要设置的") + m_label);
    showCounts();
    Steps->setCurrentIndex(1);
    return true;
}

void TTAC031_BatchCopyDg::Prev()
{
    // Only the page and caption change, and the ticks stay. Going forward again runs Next, which
    // rebuilds both lists, so targets chosen earlier are dropped.
    Steps->setCurrentIndex(0);
    setCaption(QStringLiteral("请选择需要复制的凭证分录"));
}

void TTAC031_BatchCopyDg::move(QListWidget* from, QListWidget* to, const QString& key)
{
    // A key not in the source list changes nothing. The loop ends at the first match, as taking an
    // item shifts the rows after it.
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->data(Qt::UserRole).toString() == key) {
            QListWidgetItem* item = from->takeItem(i);
            item->setHidden(false);
            to->addItem(item);
            return;
        }
}

void TTAC031_BatchCopyDg::Choose(const QString& key)
{
    move(Candidates, Chosen, key);
    showCounts();
}

// Every candidate shown moves; those hidden by the chosen node stay.
void TTAC031_BatchCopyDg::ChooseAll()
{
    // Going backwards, a removal shifts only rows already visited. Inserting at the front keeps
    // the order: A, B, C are taken as C, B, A and end up as A, B, C, ahead of what was chosen
    // before.
    for (int i = Candidates->count() - 1; i >= 0; --i)
        if (!Candidates->item(i)->isHidden()) Chosen->insertItem(0, Candidates->takeItem(i));
    showCounts();
}

QStringList TTAC031_BatchCopyDg::ShownCandidates() const
{
    QStringList out;
    for (int i = 0; i < Candidates->count(); ++i)
        if (!Candidates->item(i)->isHidden()) out << Candidates->item(i)->data(Qt::UserRole).toString();
    return out;
}

// The candidates below the chosen node (their path runs through it); all without one.
void TTAC031_BatchCopyDg::filterCandidates()
{
    const QTreeWidgetItem* node = NaviTree->isHidden() ? nullptr : NaviTree->currentItem();
    // The slashes on both sides make whole keys match: node 12 finds a path such as "/1/12/1203/"
    // but not "/1/112/".
    const QString through = node ? u'/' + node->data(0, Qt::UserRole).toString() + u'/' : QString();
    for (int i = 0; i < Candidates->count(); ++i) {
        QListWidgetItem* item = Candidates->item(i);
        item->setHidden(node && !item->data(Qt::UserRole + 1).toString().contains(through));
    }
}

void TTAC031_BatchCopyDg::Unchoose(const QString& key)
{
    move(Chosen, Candidates, key);
    // The returned item may lie outside the chosen node, so the filter is applied again to hide it
    // if needed.
    filterCandidates();
    showCounts();
}

void TTAC031_BatchCopyDg::UnchooseAll()
{
    while (Chosen->count()) Candidates->addItem(Chosen->takeItem(0));
    filterCandidates();
    showCounts();
}

void TTAC031_BatchCopyDg::showCounts()
{
    // The count includes candidates hidden by the filter, so choosing a node does not change it.
    m_candidatesLabel->setText(QStringLiteral("待选(%1)").arg(Candidates->count()));
    m_chosenLabel->setText(QStringLiteral("已选(%1)").arg(Chosen->count()));
}

bool TTAC031_BatchCopyDg::Save()
{
    TvqDM* dm = DataModule();
    // Saving works from the second step only; on the first the call returns false without a
    // message.
    if (!dm || !m_ticks || Steps->currentIndex() != 1) return false;
    // Fund trees hold kinds ("P" + kind, stored bare under FieldType 1) and types (6).
    const bool fund = fundKinds(m_kind, m_fieldType);
    QStringList kinds, others;
    for (int i = 0; i < Chosen->count(); ++i) {
        const QString key = Chosen->item(i)->data(Qt::UserRole).toString();
        // For fund kinds a "P" in the key, in either case, marks a kind, and the key is converted
        // to its stored form. Other keys pass unchanged.
        if (fund && key.toUpper().contains(u'P')) kinds << StoredSubItemKey(m_kind, key);
        else others << key;
    }
    if (kinds.isEmpty() && others.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择需要设置的明细项目！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QStringList ids;
    m_ticks->GetSelectedList(ids);
    std::vector<std::pair<int, QStringList>> calls;
    // Each call serves one field type, so choosing both kinds and types in a fund tree makes two
    // calls, type 1 first. Outside the fund kinds there is one call with the source's own type.
    if (fund) {
        if (!kinds.isEmpty()) calls.emplace_back(1, kinds);
        if (!others.isEmpty()) calls.emplace_back(6, others);
    } else
        calls.emplace_back(m_fieldType, others);
    // On failure the dialog stays open with its choices kept, so the user can change them and try
    // again.
    if (const QString failure = Copy(*dm, m_kind, ids, calls); !failure.isEmpty()) {
        MessageBox(this, failure, GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("设置成功！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    m_saved = true;
    setModalResult(mrOk);
    return true;
}

QString TTAC031_BatchCopyDg::Copy(TvqDM& dm, const QString& kind, const QStringList& rowIds, const std::vector<std::pair<int, QStringList>>& targets)
{
    try {
        // One scope spans all the calls and is committed after the last one. An exception on the
        // way leaves it uncommitted, so the targets are not split between copied and not copied.
        TOperationScope scope(dm.DBConn, TOperation::OfBill(QStringLiteral("TAC031"), 203, {}));
        for (const auto& [fieldType, keys] : targets) {
            if (keys.isEmpty()) continue;
            // The limit applies to the joined text, commas included: 998 keys of 7 characters make
            // 7983 and pass, 999 make 7991 and are refused. The exception is caught below and
            // comes back as the message.
            if (keys.join(u',').size() > MaxListText) throw Exception(QStringLiteral("选择的明细项目太多，请分批复制。"));
            bills::callProcedure(dm.DBConn, QStringLiteral("RAC031_2"),
                                 {{QStringLiteral("@BlKindNo"), Variant(kind)}, {QStringLiteral("@FieldType"), Variant(fieldType)},
                                  {QStringLiteral("@IDValues"), Variant(rowIds.join(u','))}, {QStringLiteral("@BlFieldValues"), Variant(keys.join(u','))}});
        }
        scope.commit();
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; for others what() is read as
        // UTF-8. The fixed prefix keeps the result from being empty, which is how callers tell
        // failure from success.
        const auto* own = dynamic_cast<const Exception*>(&e);
        return QStringLiteral("复制失败！\n") + (own ? own->message() : QString::fromUtf8(e.what()));
    }
    return {};
}

} // namespace orvia::modules::ledger
