/*
 * Edits the product classes as a tree and shows beside it the brands linked to the selected class
 * and to the classes below it, with their product counts. Selecting a node reloads the brands, but
 * not before the form has been shown; the first load comes from FormShow through ArrangePanels,
 * which also decides whether the panel is visible. ShowObject opens the same form as an input
 * dialog with a preset parent, which InitNewRecord writes into new records. Posting checks names
 * and codes for duplicates, and a move in the tree hands the old and new parent to the rule.
 */
#include "modules/products/classes/TTAF067_2Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/classes/TTAF067_2Rule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TSetHoverButton.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "platform/ui/MessageBox.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::products {

TBillFormDescriptor TTAF067_2Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF067");
    d.BillKind = QStringLiteral("TAF067");
    d.KeyField = d.BillNoField = QStringLiteral("ClsNo");
    d.Master = {QStringLiteral("TAF067"), QStringLiteral("SELECT * FROM TAF067"),
                QStringLiteral("ClsNo,ClsName,ClsCd,ParentClsNo,NoPath,NamePath,StopUseState,ServiceEquipmentMark,BChanceClsMark,"
                               "LastClsMark,Price,ListSn"),
                QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF067"), QStringLiteral("SELECT * FROM VAF067"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("ParentClsNo"), QStringLiteral("TAF067")}};
    // The boxes wwDBEdit4 and wwDBEdit5 are created under these names in the constructor; the
    // names have to stay the same in both places.
    d.QueryConditions = {{QStringLiteral("ClsName"), QStringLiteral("like"), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("ClsCd"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")}};
    return d;
}

TTAF067_2Form::TTAF067_2Form(QWidget* parent)
    : TGoodsTreeForm(Describe(), QStringLiteral("VAF067"), QStringLiteral("ParentClsNo"), QStringLiteral("ClsName"),
                     {{"ClsNo", "类别编码"}, {"ClsName", "类别名称"}, {"ClsCd", "类别助记码"}, {"ParentClsNo", "上级类别"},
                      {"ParentClsName", "上级类别名称"}, {"LastClsMark", "末级类别"}, {"StopUseState", "启用"}},
                     parent)
{
    m_codes << QStringLiteral("TAF067_2") << QStringLiteral("TAF067_3") << QStringLiteral("TAF067_LastMark");
    setObjectName(QStringLiteral("TAF067_2Form"));
    setWindowTitle(QStringLiteral("商品类别设置"));
    MasterEdit(QStringLiteral("ClsCd"), QStringLiteral("类别助记码"));
    MasterEdit(QStringLiteral("ClsName"), QStringLiteral("类别名称"));
    // The parent is displayed but cannot be picked here; it comes from PresetParent or from a move
    // in the tree.
    AddMasterLookup(*this, QStringLiteral("ParentClsNo"), QStringLiteral("上级类别名称"), QStringLiteral("TAF067"))->setEnabled(false);
    SetBtn = AddSetHoverButton(*this, {"actAppend", "actDelete", "actEdit", "actExport"});
    ToolBar()->hide();

    panMain = AddSidePanel(ClientArea(), QStringLiteral("splitBrands"), QStringLiteral("panMain"), false);
    auto* layout = static_cast<QVBoxLayout*>(panMain->layout());
    auto* title = new QLabel(QStringLiteral("包含品牌"), panMain);
    title->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(title);
    m_brandSource.setDataSet(&BrdDataset);
    BrdGrid = new TDBGrid(panMain);
    BrdGrid->setObjectName(QStringLiteral("DBGridEh1"));
    BrdGrid->SetDataSource(&m_brandSource);
    layout->addWidget(BrdGrid, 1);
    BrdFooter = new QLabel(panMain);
    BrdFooter->setObjectName(QStringLiteral("BrdFooter"));
    layout->addWidget(BrdFooter);
    connect(TreeView(), &QTreeWidget::currentItemChanged, this, [this] {
        // Selection changes before the first show run no query; ArrangePanels loads the brands
        // once the form is up.
        if (m_shown) LoadBrands();
        // The query panel names the class it starts from.
        const QTreeWidgetItem* item = TreeView()->currentItem();
        // This handler is connected before wwDBEdit6 is created further down, hence the null test.
        if (wwDBEdit6) wwDBEdit6->setText(item ? item->text(0) : QString());
    });
    wwDBEdit6 = new QLineEdit(panCondition());
    wwDBEdit6->setObjectName(QStringLiteral("wwDBEdit6"));
    wwDBEdit6->setReadOnly(true);
    // wwDBEdit6 is placed above the two real conditions but is no condition itself: Describe does
    // not list it, and it is read-only.
    AddConditionEdits(panCondition(), {{"wwDBEdit4", "类别名称:"}, {"wwDBEdit5", "类别助记码:"}})
        ->insertRow(0, QStringLiteral("当前商品类别:"), wwDBEdit6);
}

void TTAF067_2Form::FormShow()
{
    TGoodsTreeForm::FormShow();
    // Has to be read before m_shown is set. The flag also stays false during the base call above,
    // so node changes there do not load brands on the first show.
    const bool first = !m_shown;
    m_shown = true;
    // The export is the class list in the layout the class import reads.
    if (first)
        Action(QStringLiteral("actExport"))->OnExecute = [this](TAction*) {
            ExportGridWithSaveDlg(*ResultGrid(), QStringLiteral("类别导入格式"), QStringLiteral(".xls|.xls"));
        };
    ArrangePanels();
    // Without any class the first one's input starts at once.
    if (first && !InputOnly && datasetResult.Active() && datasetResult.IsEmpty()) ExecuteAppend();
}

void TTAF067_2Form::LoadBrands()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The subtree by its path from the top of the tree ("/-1/" for the top itself).
    const QString key = SelectedKey();
    // This default covers the whole tree, and it also stays in force when the selected class has
    // no row. Otherwise the class's own path is appended to /-1: a NoPath of /5/12/ gives
    // /-1/5/12/, which is also contained in /-1/5/12/30/, the path of a class below it.
    QString path = QStringLiteral("/-1/");
    if (!key.isEmpty() && key != TopKey) {
        auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT NoPath FROM TAF067 WHERE ClsNo = :Cls"),
                                   {{QStringLiteral("Cls"), Variant(key)}});
        if (!row->IsEmpty()) path = QStringLiteral("/-1") + fieldText(*row, QStringLiteral("NoPath"));
    }
    BrdDataset.Close();
    BrdDataset.SetConnection(&dm->DBConn);
    // Batch locking keeps changes in the dataset until a batch update, so the numbers put into
    // RowNo are not sent to the server.
    BrdDataset.SetLockType(ltBatchOptimistic);
    // Grouping by brand gives one row for a brand linked to several classes of the subtree, with
    // its products added up. The outer join keeps categories without products: with categories of
    // 3, 5 and no products the brand shows 8. RowNo starts as a copy of the brand key and is a
    // mere placeholder until NumberRows runs.
    BrdDataset.SetCommandText(QStringLiteral(
        "SELECT B.PrdBrdNo AS RowNo, B.PrdBrdNo, B.PrdBrdNm, B.PrdBrdCode, SUM(COALESCE(P.PrdNum, 0)) AS PrdNum FROM TAF067 K "
        "JOIN TAF075 C ON C.ClsNo = K.ClsNo JOIN TAF064 B ON B.PrdBrdNo = C.BrdNo "
        "LEFT OUTER JOIN (SELECT BrdClsNo, COUNT(PrdWithinNo) AS PrdNum FROM TAF068 WHERE BrdClsNo IS NOT NULL AND BrdClsNo <> '' "
        "GROUP BY BrdClsNo) P ON P.BrdClsNo = C.BrdClsNo "
        "WHERE '/-1' || K.NoPath LIKE :Path ESCAPE '\\' GROUP BY B.PrdBrdNo, B.PrdBrdNm, B.PrdBrdCode ORDER BY B.PrdBrdNm"));
    // The pattern helper belongs with the ESCAPE clause of the query, which is a single backslash
    // once C++ has read the string.
    BrdDataset.Parameters().ParamByName(QStringLiteral("Path")).SetValue(Variant(LikeContainsPattern(path)));
    BrdDataset.Open();
    FillMissingLabels(BrdDataset, {{"RowNo", "序号"}, {"PrdBrdNm", "商品品牌"}, {"PrdBrdCode", "品牌简称"}, {"PrdNum", "商品数"}});
    BrdDataset.FieldByName(QStringLiteral("PrdBrdNo")).SetVisible(false);
    NumberRows(BrdDataset, QStringLiteral("RowNo"));
    double sum = 0;
    for (BrdDataset.First(); !BrdDataset.Eof(); BrdDataset.Next()) sum += BrdDataset.FieldByName(QStringLiteral("PrdNum")).AsFloat();
    // Summing leaves the cursor behind the last row, so it goes back for the grid. Rows of 8 and 4
    // give a total of 12; an empty list gets an empty footer instead of a zero.
    BrdDataset.First();
    BrdFooter->setText(BrdDataset.IsEmpty() ? QString() : QStringLiteral(" 合计:%1").arg(sum));
}

void TTAF067_2Form::ArrangePanels()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    bool any = false;
    // The panel needs both the function switch and at least one link whose brand and class still
    // exist; the joins drop links to missing ones. With the switch off the query is not run. The
    // brands are loaded below in either case, even for a hidden panel.
    if (IsFunctionInUse(QStringLiteral("50"), &dm->DBConn))
        any = !bills::openRows(dm->DBConn, QStringLiteral("SELECT TOP 1 C.BrdNo FROM TAF075 C JOIN TAF064 B ON B.PrdBrdNo = C.BrdNo "
                                                         "JOIN TAF067 K ON K.ClsNo = C.ClsNo"))
                    ->IsEmpty();
    panMain->setVisible(any);
    LoadBrands();
}

void TTAF067_2Form::ShowObject(const QString&, const Variant& key, const QString&)
{
    // Stored before the form is initialized, because InitNewRecord takes the parent of a new class
    // from it. A null key becomes an empty string, and then no node is selected. The call returns
    // once the modal window is closed.
    PresetParent = key.toStringOr(QString()).trimmed();
    UseInputDialogOnly();
    Initialize();
    if (!PresetParent.isEmpty()) SelectNode(PresetParent);
    ShowModal();
}

void TTAF067_2Form::BeforePost()
{
    // Names and codes are used once over the whole tree.
    if (FormState == FormStates::Append || FormState == FormStates::Edit) {
        // The record's own number is left out of the search, so an edit that keeps its name does
        // not collide with itself.
        const QString number = fieldText(datasetMaster, QStringLiteral("ClsNo"));
        for (const auto& [field, refusal] : {std::pair{"ClsName", "商品类别名称不能重复。"}, std::pair{"ClsCd", "商品类别简称不能重复。"}}) {
            const QString value = datasetMaster.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
            // An empty name or code is not compared, so several classes may lack one as far as
            // this check goes.
            if (value.isEmpty()) continue;
            // A column name cannot be a query parameter, so it is inserted from the fixed pair
            // above, while the typed value is bound.
            auto rows = bills::openRows(DataModule()->DBConn,
                                        QStringLiteral("SELECT 1 FROM TAF067 WHERE %1 = :Value AND ClsNo <> :No").arg(QLatin1String(field)),
                                        {{QStringLiteral("Value"), Variant(value)}, {QStringLiteral("No"), Variant(number)}});
            // Throwing here skips the base BeforePost; the name is tested first, so its message
            // wins when both are taken.
            if (!rows->IsEmpty()) throw EDatabaseError(QString::fromUtf8(refusal));
        }
    }
    TGoodsTreeForm::BeforePost();
}

// The unchecked cast relies on CreateRule making exactly this type.
TTAF067_2Rule* TTAF067_2Form::rule() const { return static_cast<TTAF067_2Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF067_2Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto rule = std::make_unique<TTAF067_2Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    // The rule lives on the heap, so returning the pointer does not move the object whose
    // Relations is handed on here.
    OfferRelationWindow(*this, rule->Relations, QStringLiteral("TAF067"), QStringLiteral("ClsName"), RunRelations);
    return rule;
}

void TTAF067_2Form::InitNewRecord()
{
    TGoodsTreeForm::InitNewRecord();
    // A new class starts as last-level. These values follow the base defaults and so replace them.
    datasetMaster.FieldByName(QStringLiteral("LastClsMark")).SetValue(Variant(true));
    // The top key stands for the tree's root and not for a class, so it is not written as a
    // parent.
    if (!PresetParent.isEmpty() && PresetParent != TopKey) datasetMaster.FieldByName(QStringLiteral("ParentClsNo")).SetValue(Variant(PresetParent));
    for (const char* mark : {"ServiceEquipmentMark", "BChanceClsMark"}) datasetMaster.FieldByName(QString::fromLatin1(mark)).SetValue(Variant(false));
}

void TTAF067_2Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    QString oldParent;
    // Two steps are handed to MoveChecked and share oldParent by reference: the first fills it,
    // the second uses it. For class 12 moved from 5 to 8, the first reads 5 and the second passes
    // on 12, 5 and 8.
    MoveChecked(
        movedKey, newParentKey, listSn,
        [&] {
            rule()->CheckLeafInUse(newParentKey);
            // The old parent has to be read before the move is stored, since the row names the new
            // one afterwards. It stays empty when the class has no row.
            auto old = bills::openRows(c, QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = :Cls"),
                                       {{QStringLiteral("Cls"), Variant(movedKey)}});
            oldParent = old->IsEmpty() ? QString() : fieldText(*old, QStringLiteral("ParentClsNo"));
        },
        [&] { rule()->AfterClassMoved(movedKey, oldParent, newParentKey); });
}

} // namespace orvia::modules::products
