/*
 * Shows the rows of a code table in two lists split by a mark and writes the marks of rows moved
 * between them. The constructor builds the controls around the panels of the relation form,
 * FormCreate fills the class tree, and FormShow selects the starting class and filters for the
 * first time. From then on a change of tree node or typed name runs ApplyClassFilter, which sends
 * both lists through passes again and renews the counts and row numbers. The moved keys, held in
 * AddedKeys and RemovedKeys, reach the database in SaveRelation.
 */
#include "modules/products/marks/TSetBatchMarkFrom.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/MarkUpdates.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>

namespace orvia::modules::products {

namespace {

// Keys of the two nodes that are no class. They share KeyRole with real class numbers, so no class
// may be numbered -1 or -2.
const QString AllClasses = QStringLiteral("-1");
const QString Unclassified = QStringLiteral("-2");

// Only the letters a-z are compared without case, as the lists' name filter does.
QString upperAscii(QString text)
{
    // QString's toUpper would fold other letters as well; here "ab é" becomes "AB é", and é still
    // differs from É.
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

QLabel* addCountLabel(QWidget* header, const QString& name)
{
    auto* label = new QLabel(QStringLiteral("记录数:"), header);
    label->setObjectName(name);
    static_cast<QBoxLayout*>(header->layout())->addWidget(label);
    return label;
}

} // namespace

TSetBatchMarkFrom::TSetBatchMarkFrom(QWidget* parent) : TStandRelatFrom(parent)
{
    setWindowTitle(QStringLiteral("设置商机类别标识"));
    SetTitles(QStringLiteral("商机类别"), QStringLiteral("非商机类别"));
    ActEdit->setText(QStringLiteral("设置"));
    ActUnEdit->setVisible(false);

    QWidget* leftHeader = findChild<QWidget*>(QStringLiteral("Panel1"));
    auto* leftHeaderLayout = static_cast<QBoxLayout*>(leftHeader->layout());
    // The two layout buttons stand at one spot of the left title bar; one is shown at a time.
    RightButton = new QToolButton(leftHeader);
    RightButton->setObjectName(QStringLiteral("RightButton"));
    RightButton->setText(QStringLiteral("<"));
    RightButton->setToolTip(QStringLiteral("只显示左边列表"));
    LeftButton = new QToolButton(leftHeader);
    LeftButton->setObjectName(QStringLiteral("LeftButton"));
    LeftButton->setText(QStringLiteral(">"));
    LeftButton->setToolTip(QStringLiteral("显示两个列表"));
    // Both go in at index 0, so RightButton ends up at 0 and LeftButton at 1; the stretch inserted
    // at 2 then follows both.
    leftHeaderLayout->insertWidget(0, LeftButton);
    leftHeaderLayout->insertWidget(0, RightButton);
    // The titles stand in the middle of their bars.
    leftHeaderLayout->insertStretch(2);
    Label3 = addCountLabel(leftHeader, QStringLiteral("Label3"));
    QWidget* rightHeader = findChild<QWidget*>(QStringLiteral("Panel2"));
    static_cast<QBoxLayout*>(rightHeader->layout())->insertStretch(0);
    Label4 = addCountLabel(rightHeader, QStringLiteral("Label4"));
    connect(RightButton, &QToolButton::clicked, this, [this] { SetTwoLists(false); });
    connect(LeftButton, &QToolButton::clicked, this, [this] { SetTwoLists(true); });

    // The name edits, one over each list.
    PanelFilter = RelatTopPanel;
    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    PanelFilter->setFixedHeight(28);
    auto* filters = new QHBoxLayout(PanelFilter);
    filters->setContentsMargins(4, 2, 4, 2);
    auto nameEdit = [&](const char* name) {
        auto* label = new QLabel(QStringLiteral("名称:"), PanelFilter);
        label->setObjectName(QStringLiteral("lab") + QLatin1String(name));
        auto* edit = new QLineEdit(PanelFilter);
        edit->setObjectName(QString::fromLatin1(name));
        filters->addWidget(label);
        filters->addWidget(edit, 1);
        connect(edit, &QLineEdit::textChanged, this, [this] { ApplyClassFilter(); });
        return edit;
    };
    QUnSelName = nameEdit("QUnSelName");
    QSelName = nameEdit("QSelName");

    // The class tree at the left of both lists.
    QWidget* main = findChild<QWidget*>(QStringLiteral("MainPanel"));
    TreeView = new QTreeWidget(main);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setFixedWidth(200);
    static_cast<QBoxLayout*>(main->layout())->insertWidget(0, TreeView);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { ApplyClassFilter(); });

    // The button row is the form's tool bar: 设置, 确定, 取消 and 关闭.
    ToolBar = ButtonPanel();
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto* close = new TToolButton(ToolBar);
    close->setObjectName(QStringLiteral("btnActClose"));
    close->setAction(ActClose);
    close->setFixedSize(40, 20);
    static_cast<QBoxLayout*>(ToolBar->layout())->addWidget(close);

    // accept is combined, not overwritten, so a row refused by an earlier handler stays out. Both
    // lists share the tree node, but each has its own name edit.
    AllDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accept && passes(row, QUnSelName->text()); });
    SelDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accept && passes(row, QSelName->text()); });
}

TSetBatchMarkFrom::~TSetBatchMarkFrom() = default;

void TSetBatchMarkFrom::SetTitles(const QString& left, const QString& right)
{
    AllLabel->setText(left);
    SelLabel->setText(right);
}

void TSetBatchMarkFrom::FormCreate()
{
    TStandRelatFrom::FormCreate();
    // During the constructor a call to the virtual AddTreeNodes would not reach an heir's
    // override; here it does.
    fillTree();
}

void TSetBatchMarkFrom::FormShow()
{
    TStandRelatFrom::FormShow();
    // Opened by its code or by another form, it is the object of the kind it writes under.
    if (ObjectNo <= 0 && DataModule()) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(MarkKind), 0);
    if (!InitialClsNo.isEmpty() && TreeView->topLevelItemCount() > 0 && TreeView->topLevelItem(0)->childCount() > 0)
        SelectTreeKey(TreeView, InitialClsNo, KeyRole);
    // Called outright because the tree may not signal: fillTree makes the root current with
    // signals blocked, and without InitialClsNo the node does not change.
    ApplyClassFilter();
    SetTwoLists(true);
    // With neither field named, typed text would match no row in passes, so the edits are shown
    // only when the heir names both.
    PanelFilter->setVisible(!GetFilterNameField().isEmpty() && !GetFilterCodeField().isEmpty());
}

void TSetBatchMarkFrom::fillTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // clear() and setCurrentItem() could otherwise fire currentItemChanged and filter the lists
    // against a half-built tree.
    const QSignalBlocker quiet(TreeView);
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("QB 全部")});
    root->setData(0, KeyRole, AllClasses);
    AddProductClassItems(dm->DBConn, root, KeyRole, true);
    AddTreeNodes(root);
    root->setExpanded(true);
    TreeView->setCurrentItem(root);
}

bool TSetBatchMarkFrom::SelectClass(const QString& clsNo)
{
    return SelectTreeKey(TreeView, clsNo, KeyRole);
}

// Accepts a row when both the tree node and the typed text let it through; no current node counts
// as all classes. The slashes around the class number make it match a whole step of the path: for
// class 2, "/1/2/5/" passes and "/1/12/" does not. A chosen class thus brings in the rows of its
// whole branch.
bool TSetBatchMarkFrom::passes(TDataSet& row, const QString& typed)
{
    const QTreeWidgetItem* node = TreeView->currentItem();
    const QString cls = node ? node->data(0, KeyRole).toString() : AllClasses;
    const QString path = fieldText(row, QStringLiteral("NoPath"));
    // No stored path holds "-2": that node finds the rows without a class path.
    if (cls == Unclassified ? !path.isEmpty() : cls != AllClasses && !path.contains(u'/' + cls + u'/')) return false;
    const QString text = upperAscii(typed.trimmed());
    if (text.isEmpty()) return true;
    for (const QString& field : {GetFilterNameField(), GetFilterCodeField()})
        if (!field.isEmpty() && upperAscii(fieldText(row, field)).contains(text)) return true;
    return false;
}

void TSetBatchMarkFrom::ApplyClassFilter()
{
    for (TADODataSet* list : {&AllDataSet, &SelDataSet}) {
        if (!list->Active()) continue;
        if (list->Filtered())
            list->SetFilter(QString()); // read again through the tree and the name edits
        else
            list->SetFiltered(true);
        ShowRecordCount(*list);
        // Comes after the count, because renumber hides the row number field and the columns are
        // rebuilt from the fields.
        if (TDBGrid* grid = list == &AllDataSet ? AllGrid : SelGrid) grid->Columns().RebuildFromFields(*list);
    }
}

void TSetBatchMarkFrom::ShowRecordCount(TDataSet& dataSet)
{
    renumber(dataSet, &dataSet == &AllDataSet ? Label3 : Label4);
}

void TSetBatchMarkFrom::renumber(TDataSet& dataSet, QLabel* count)
{
    if (!dataSet.Active()) return;
    const QString rowNo = GetRowNoFieldName();
    TField* field = rowNo.isEmpty() ? nullptr : dataSet.FindField(rowNo);
    // Done before the early return below, so the field is hidden in an empty list too.
    if (field) field->SetVisible(false);
    const int n = dataSet.RecordCount();
    if (count) count->setText(QStringLiteral("记录数:%1").arg(n));
    if (!field || n == 0) return;
    // The numbering pass moves the cursor, so its place is noted and restored: at row 2 of 3 the
    // rows get 1, 2, 3 and the cursor returns to 2. A position outside 1 to n is not restored.
    // SaveRelation does not write these numbers; it updates the mark.
    const int at = dataSet.RecNo();
    dataSet.DisableControls();
    int i = 0;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) dataSet.SettleFieldValue(rowNo, Variant(++i));
    if (at >= 1 && at <= n) dataSet.SetRecNo(at);
    dataSet.EnableControls();
}

void TSetBatchMarkFrom::SetTwoLists(bool two)
{
    for (const char* name : {"SplPanel", "MainRightPanel"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name))) w->setVisible(two);
    RightButton->setVisible(two);
    LeftButton->setVisible(!two);
}

bool TSetBatchMarkFrom::TwoLists() const
{
    const QWidget* right = findChild<QWidget*>(QStringLiteral("MainRightPanel"));
    // isHidden, not isVisible: a child of a window not yet shown is not visible, even though
    // nobody hid it.
    return right && !right->isHidden();
}

void TSetBatchMarkFrom::ActEditExecute()
{
    TStandRelatFrom::ActEditExecute();
    // Moving rows needs the right list, which may have been put away.
    SetTwoLists(true);
}

void TSetBatchMarkFrom::ActCancelExecute()
{
    // The lists are read again as stored: the moves need not be undone row by row first.
    TSimpleRelatFrom::ActCancelExecute();
    LoadLists(View);
    ApplyClassFilter();
}

bool TSetBatchMarkFrom::SaveRelation()
{
    // Keys moved right get the chosen value, keys moved back left the candidate value. With the
    // defaults a row moved right is written "0", so updateMarks gets false, and one moved back
    // gets true; the inspection form in add mode turns this round.
    const QStringList chosen = PlainKeys(AddedKeys), candidates = PlainKeys(RemovedKeys);
    if (chosen.isEmpty() && candidates.isEmpty()) return true;
    WaitCursor wait;
    try {
        TADOConnection& c = DataModule()->DBConn;
        const QString table = GetMarkTableName(), mark = GetMarkFieldName();
        TOperationScope scope(c, goodsOperation(c, MarkKind, ModifyHandle));
        updateMarks(c, table, mark, GetChosenMarkValue() == u"1", chosen);
        updateMarks(c, table, mark, GetCandidateMarkValue() == u"1", candidates);
        scope.commit();
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    }
    // The lists are read again either way, so they show what is stored.
    return true;
}

} // namespace orvia::modules::products
