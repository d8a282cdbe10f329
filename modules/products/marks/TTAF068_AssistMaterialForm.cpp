/*
 * Adds a left-hand panel of narrowers to a form with a list of candidates and a list of chosen
 * products, and splits the narrowing between server and client. The depot enters the SQL
 * condition, so changing it loads the candidates again; the tree, the other combos, the edits and
 * the radio buttons work through a filter handler on AllDataSet that calls passes for a row. Both
 * ways end in refilter, which also brings the counts and the move buttons up to date. Saving
 * collects the keys of SelDataSet and sets or clears one mark on them within one operation scope.
 */
#include "modules/products/marks/TTAF068_AssistMaterialForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/InputFormRoutines.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/MarkUpdates.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace orvia::modules::products {

namespace {

// The tree nodes keep their class number under this role, while the combos keep their key under
// Qt's default user role. Filling, selecting and reading the tree must all use the same role, or
// no node would match.
constexpr int KeyRole = Qt::UserRole + 1;
// Key of the "全部" entry in the tree and in the four combos. A narrower standing on it is skipped,
// so a real record must not have this number.
const QString All = QStringLiteral("-1");
const QString Kind = QStringLiteral("TAF068_4");

// With no current item the data is an invalid variant and the result is an empty string; the
// callers treat that like All.
QString chosen(const QComboBox* box) { return box->currentData().toString(); }

} // namespace

TTAF068_AssistMaterialForm::TTAF068_AssistMaterialForm(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAF068_AssistMaterialForm"));
    setWindowTitle(QStringLiteral("辅助材料盘存设置"));
    RelatTopPanel->hide();

    // The base form must already have built this panel, with a box layout: the navigation is
    // created inside it, and the cast before insertWidget relies on the layout's type.
    QWidget* main = findChild<QWidget*>(QStringLiteral("MainPanel"));
    auto* navigation = new QWidget(main);
    navigation->setObjectName(QStringLiteral("LeftPanel"));
    navigation->setFixedWidth(200);
    auto* column = new QVBoxLayout(navigation);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(new QLabel(QStringLiteral("类别"), navigation));
    TreeView = new QTreeWidget(navigation);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    column->addWidget(TreeView, 1);
    auto* rows = new QFormLayout;
    // Connects no signal, because the depot needs another reaction than the three client-side
    // combos.
    auto combo = [&](const char* name, const char* caption) {
        auto* box = new QComboBox(navigation);
        box->setObjectName(QString::fromLatin1(name));
        rows->addRow(QString::fromUtf8(caption), box);
        return box;
    };
    PPaiBox = combo("PPaiBox", "品牌:");
    PLeiBox = combo("PLeiBox", "品类:");
    XLieBox = combo("XLieBox", "系列:");
    // Each keystroke narrows the rows already loaded. Nothing is queried, so no delay or Enter key
    // is needed.
    auto edit = [&](const char* name, const char* caption) {
        auto* line = new QLineEdit(navigation);
        line->setObjectName(QString::fromLatin1(name));
        rows->addRow(QString::fromUtf8(caption), line);
        connect(line, &QLineEdit::textChanged, this, [this] { refilter(); });
        return line;
    };
    FQNm = edit("FQNm", "名称:");
    FQCode = edit("FQCode", "简称:");
    QHomemadeMark = new QButtonGroup(navigation);
    auto* choices = new QHBoxLayout;
    int id = 0;
    // The order of the captions sets the button ids, and passes compares with ids 1 and 2.
    // Reordering them would swap the meaning of the choices.
    for (const char* caption : {"全部", "自制", "非自制"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(caption), navigation);
        radio->setObjectName(QStringLiteral("QHomemadeMark%1").arg(id));
        QHomemadeMark->addButton(radio, id++);
        choices->addWidget(radio);
    }
    QHomemadeMark->button(0)->setChecked(true);
    rows->addRow(choices);
    DepotBox = combo("DepotBox", "仓库:");
    column->addLayout(rows);
    static_cast<QBoxLayout*>(main->layout())->insertWidget(0, navigation);

    for (QComboBox* box : {PPaiBox, PLeiBox, XLieBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { refilter(); });
    // The depot is part of the SQL, so filtering the rows at hand is not enough: the candidates
    // are loaded for the new depot first and then narrowed by the other choices.
    connect(DepotBox, &QComboBox::currentIndexChanged, this, [this] {
        RefreshCandidates();
        refilter();
    });
    connect(QHomemadeMark, &QButtonGroup::idClicked, this, [this] { refilter(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { refilter(); });
    // Combined with the verdict of the handlers before it: a row already refused stays refused,
    // and passes is not even called for it.
    AllDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accept && passes(row); });
    // Reached through the form's operation bar.
    PanelBut->hide();
    AddObjectHelpActions(*ActionList1, this, ObjectNo);
    AddActionList(ActionList1);
}

void TTAF068_AssistMaterialForm::FormCreate()
{
    // The choices first: the candidates' condition reads the depot.
    fillChoices();
    TStandRelatFrom::FormCreate();
    refilter();
}

// An ObjectNo set by the opener is kept. Only a value of 0 or less is looked up by the kind, and a
// negative answer is stored as 0.
void TTAF068_AssistMaterialForm::FormShow()
{
    TStandRelatFrom::FormShow();
    // Opened by its code, it is the object its writes go under.
    if (ObjectNo <= 0 && DataModule()) ObjectNo = std::max(DataModule()->GetObjectNoOfBillKind(Kind), 0);
}

// Without a data module the combos and the tree stay empty, and GetRelationWhere then reads the
// empty depot box as All.
void TTAF068_AssistMaterialForm::fillChoices()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The four queries share the aliases ID, Code and Name, so one loop can fill the boxes. Depots
    // are offered only when TBC017 has rows for them.
    const struct {
        QComboBox* box;
        const char* sql;
    } lists[] = {
        {PPaiBox, "SELECT PrdBrdNo AS ID, PrdBrdCode AS Code, PrdBrdNm AS Name FROM TAF064 WHERE StopUseState = 1 ORDER BY PrdBrdCode"},
        {PLeiBox, "SELECT BrdClsNo AS ID, BrdClsCode AS Code, BrdClsName AS Name FROM TAF075 WHERE StopUseState = 1 ORDER BY BrdClsCode"},
        {XLieBox, "SELECT PrdCatenaNo AS ID, PrdCatenaCode AS Code, PrdCatenaName AS Name FROM TAF065 WHERE StopUseState = 1 "
                  "ORDER BY PrdCatenaCode"},
        {DepotBox, "SELECT DepotNo AS ID, DepotCode AS Code, DepotName AS Name FROM TAF062 WHERE StopUseState = 1 AND DepotNo IN "
                   "(SELECT DepotNo FROM TBC017) ORDER BY DepotCode"},
    };
    for (const auto& l : lists) {
        if (l.box->count() > 0) continue; // filled once
        // The first addItem on an empty combo makes that item current and would emit
        // currentIndexChanged. For the depot that would refresh the candidates in the middle of
        // the filling.
        const QSignalBlocker quiet(l.box);
        l.box->addItem(QStringLiteral("All 全部"), All);
        auto rows = bills::openRows(dm->DBConn, QString::fromUtf8(l.sql));
        for (rows->First(); !rows->Eof(); rows->Next())
            l.box->addItem(fieldText(*rows, QStringLiteral("Code")) + u' ' + fieldText(*rows, QStringLiteral("Name")),
                           fieldText(*rows, QStringLiteral("ID")));
        l.box->setCurrentIndex(0);
    }
    // Unlike the combos, the tree is rebuilt on each call. Its signals are held back because clear
    // and setCurrentItem would both run refilter.
    const QSignalBlocker quiet(TreeView);
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
    root->setData(0, KeyRole, All);
    AddProductClassItems(dm->DBConn, root, KeyRole);
    root->setExpanded(true);
    TreeView->setCurrentItem(root);
}

// The left joins keep materials without a category or class. Brand and class path come through the
// category, so such a material has neither and shows only while the tree and the brand stand on
// All.
QString TTAF068_AssistMaterialForm::GetSourceSQL()
{
    return QStringLiteral("SELECT TAF068.PrdNm, TAF068.PrdCode, TAF068.PrdWithinNo, TAF068.MainMeasUnitNo, TAF068.Taxrate, TAF075.BrdNo, "
                          "TAF067.NoPath AS NoPath, TAF068.BrdClsNo AS BrdClsNo, TAF068.PrdCatenaNo, TAF068.AssistMaterialCheckMark, "
                          "TAF068.HomemadeMark FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo "
                          "LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = TAF075.ClsNo "
                          "WHERE TAF068.StopUseState = 1 AND TAF068.AssistMaterialMark = 1");
}

// "1=1" stands for no restriction, so the caller can always put the text inside brackets after
// "and". With depot 7 chosen, the products left are those with a TBC017 row for depot 7 whose
// SepDepotStNum is not 0.
QString TTAF068_AssistMaterialForm::GetRelationWhere()
{
    const QString depot = DepotBox->count() > 0 ? chosen(DepotBox) : All;
    if (depot.isEmpty() || depot == All) return QStringLiteral("1=1");
    return QStringLiteral("PrdWithinNo in (SELECT DISTINCT PrdWithinNo FROM TBC017 WHERE SepDepotStNum<>0 and DepotNo = %1)")
        .arg(sql::quotedLiteral(depot));
}

// A null mark counts as not marked. The brackets keep the "or" from swallowing the depot condition
// that follows.
QString TTAF068_AssistMaterialForm::GetCandidateWhere()
{
    return QStringLiteral("(AssistMaterialCheckMark=0 or AssistMaterialCheckMark is null) and (%1)").arg(GetRelationWhere());
}

// Every narrower must agree; the first that does not match rejects the row.
bool TTAF068_AssistMaterialForm::passes(TDataSet& row)
{
    if (const QTreeWidgetItem* node = TreeView->currentItem()) {
        const QString cls = node->data(0, KeyRole).toString();
        // The slashes on both sides make the number match as a whole: class 12 accepts the path
        // /-1/12/40/ but not /-1/112/. Products of the classes below the chosen one are therefore
        // included.
        if (cls != All && !fieldText(row, QStringLiteral("NoPath")).contains(u'/' + cls + u'/')) return false;
    }
    const struct {
        QComboBox* box;
        const char* field;
    } choices[] = {{PPaiBox, "BrdNo"}, {PLeiBox, "BrdClsNo"}, {XLieBox, "PrdCatenaNo"}};
    for (const auto& c : choices) {
        const QString key = chosen(c.box);
        if (!key.isEmpty() && key != All && fieldText(row, QString::fromLatin1(c.field)) != key) return false;
    }
    // Only the value 1 is homemade; any other value falls under the "非自制" choice.
    const bool homemade = row.FieldByName(QStringLiteral("HomemadeMark")).AsInteger() == 1;
    if ((QHomemadeMark->checkedId() == 1 && !homemade) || (QHomemadeMark->checkedId() == 2 && homemade)) return false;
    // As a LIKE of the typed text reads on the server: anywhere, letters without case.
    const struct {
        QLineEdit* edit;
        const char* field;
    } texts[] = {{FQNm, "PrdNm"}, {FQCode, "PrdCode"}};
    for (const auto& t : texts) {
        const QString typed = t.edit->text().trimmed();
        if (!typed.isEmpty() && !fieldText(row, QString::fromLatin1(t.field)).contains(typed, Qt::CaseInsensitive)) return false;
    }
    return true;
}

// The narrowers are widgets the data set knows nothing of, so it must be told to filter again
// after each change. Signals that arrive before the candidates are open end here without effect.
void TTAF068_AssistMaterialForm::refilter()
{
    if (!AllDataSet.Active()) return;
    if (AllDataSet.Filtered())
        AllDataSet.SetFilter(QString()); // read again through the narrowers
    else
        AllDataSet.SetFiltered(true);
    ShowRecordCount(AllDataSet);
}

bool TTAF068_AssistMaterialForm::SelectClass(const QString& clsNo) { return SelectTreeKey(TreeView, clsNo, KeyRole); }

// A changed index emits the combo's signal, so the rows are narrowed just as after a choice by
// hand. An unknown key leaves the current item alone.
bool TTAF068_AssistMaterialForm::Choose(QComboBox* box, const QString& key)
{
    const int at = box->findData(key);
    if (at < 0) return false;
    box->setCurrentIndex(at);
    return true;
}

// The labels follow the data set passed in, but the four move actions are computed from both
// lists, so a call for either one corrects them all.
void TTAF068_AssistMaterialForm::ShowRecordCount(TDataSet& dataSet)
{
    TStandRelatFrom::ShowRecordCount(dataSet);
    if (&dataSet == &AllDataSet)
        AllLabel->setText(QStringLiteral("待选商品：%1").arg(dataSet.RecordCount()));
    else if (&dataSet == &SelDataSet)
        SelLabel->setText(QStringLiteral("已选商品：%1").arg(dataSet.RecordCount()));
    // A move needs edit mode and rows to move.
    const bool editing = Mode == 1;
    const bool left = AllDataSet.Active() && !AllDataSet.IsEmpty(), right = SelDataSet.Active() && !SelDataSet.IsEmpty();
    ActAdd->setEnabled(editing && left);
    ActAddAll->setEnabled(editing && left);
    ActDel->setEnabled(editing && right);
    ActDelAll->setEnabled(editing && right);
}

// The marked rows are loaded after the base has handled the action. The second ShowRecordCount is
// needed because the right list now has rows, which decides whether they can be moved back.
void TTAF068_AssistMaterialForm::ActEditExecute()
{
    TStandRelatFrom::ActEditExecute();
    // The counted ones stand on the right: the user adds to them.
    LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetSelectedWhere());
    ShowRecordCount(AllDataSet);
}

// With nothing chosen the base is not called, so the form stays as it is and the user can go on
// choosing.
void TTAF068_AssistMaterialForm::ActOkExecute()
{
    if (!SelDataSet.Active() || SelDataSet.IsEmpty()) {
        MessageBox(this, QStringLiteral("请选择商品!"), QStringLiteral("提示！"), MB_OK);
        return;
    }
    TStandRelatFrom::ActOkExecute();
}

bool TTAF068_AssistMaterialForm::SaveRelation()
{
    QStringList keys;
    // The keys are gathered before the scope is opened, so walking the list takes no time inside
    // the operation.
    for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) keys << fieldText(SelDataSet, QStringLiteral("PrdWithinNo"));
    WaitCursor wait;
    try {
        TADOConnection& c = DataModule()->DBConn;
        TOperationScope scope(c, goodsOperation(c, Kind, ModifyHandle));
        // View 1 clears the mark, any other view sets it. An exception here skips the commit, and
        // the scope has ended before the failure message waits for the user.
        updateMarks(c, QStringLiteral("TAF068"), QStringLiteral("AssistMaterialCheckMark"), View != 1, keys);
        scope.commit();
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::products
