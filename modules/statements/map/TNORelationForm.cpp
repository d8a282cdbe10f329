/*
 * Shows the items of a new report template beside the old items each is linked to, lets the
 * operator change the links and starts the carry-over on the server. Execute comes first: it
 * stores the object, template and kind, finds the preceding template and fills the grid through
 * loadMap. SetCurrentItemMap then reads the selected item's links, has them chosen in a dialog and
 * passes the list to SetItemMap, which rewrites the rows in TCC029 and reloads the grid. CarryOver
 * works from the stored template number alone, so it too relies on Execute having run.
 */
#include "modules/statements/map/TNORelationForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QListWidget>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::statements {

namespace {
constexpr int ModifyHandle = 203;
} // namespace

TNORelationForm::TNORelationForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("NORelationForm"));
    setWindowTitle(QStringLiteral("设置新旧报表项目关联"));
    resize(640, 480);
    auto* box = new QVBoxLayout(this);
    auto* caption = new QLabel(this);
    // Execute finds the label again by this object name to write the two template names into it,
    // so the name must stay the same in both places.
    caption->setObjectName(QStringLiteral("Label1"));
    box->addWidget(caption);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("gridProj"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("新项目"), QStringLiteral("对应旧项目")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The cells only display what loadMap read. Text typed into them would not reach TCC029, so
    // links are changed through the pick dialog instead.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click does the same as the ActSet action: both go by the grid's current row, not by
    // the cell that was clicked.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { SetCurrentItemMap(); });
    box->addWidget(m_grid);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    m_actions->addAction(QStringLiteral("ActSet"), QStringLiteral("设置"))->OnExecute = [this](TAction*) { SetCurrentItemMap(); };
    m_actions->addAction(QStringLiteral("ActExe"), QStringLiteral("运用关系"))->OnExecute = [this](TAction*) { CarryOver(); };
    m_actions->addAction(QStringLiteral("ActClose"), QStringLiteral("退出"))->OnExecute = [this](TAction*) { close(); };
}

bool TNORelationForm::Execute(int reportObjectNo, const QString& newTemplateNo, const QString& kind)
{
    // Kept for the later calls: loadMap and SetItemMap bind the object and template in their SQL,
    // SetItemMap opens its operation with the kind, and CarryOver sends the template number.
    m_reportObjectNo = reportObjectNo;
    m_newTemplate = newTemplateNo;
    m_kind = kind;
    TADOConnection& c = DataModule()->DBConn;
    // The template of the object with the latest start before the new one's (every template has a start).
    auto before = bills::openRows(c, QStringLiteral("SELECT O.TemplateNo, O.TemplateName AS OldName, N.TemplateName AS NewName FROM TAC061 N INNER JOIN TAC061 O "
                                                    "ON O.ReportObjectNo = N.ReportObjectNo AND O.StartDt < N.StartDt "
                                                    "WHERE N.TemplateNo = :T ORDER BY O.StartDt DESC"),
                                  {{QStringLiteral("T"), Variant(newTemplateNo)}});
    if (before->IsEmpty()) {
        MessageBox(this, QStringLiteral("没有可关联的旧报表模板！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Only the first row is read. The query sorts by descending start, so with older templates
    // starting in 2019 and 2021 the one from 2021 is taken.
    m_oldTemplate = before->Fields(0).AsString().trimmed();
    // Field 2 is the new template's name and field 1 the old one's, the reverse of their order in
    // the SELECT. Both go into a single arg call, so a percent sign followed by a digit inside the
    // first name is not taken for a placeholder.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("Label1")))
        caption->setText(QStringLiteral("设置%1项目与%2项目关联").arg(before->Fields(2).AsString().trimmed(), before->Fields(1).AsString().trimmed()));
    loadMap();
    return true;
}

void TNORelationForm::loadMap()
{
    // The item's number is remembered, not its row, because the rows are built anew below and an
    // item may come back at another position. The number sits in the UserRole data of column 0.
    const QString kept = m_grid->currentRow() >= 0 ? m_grid->item(m_grid->currentRow(), 0)->data(Qt::UserRole).toString() : QString();
    // The outer joins keep new items without a link: they come back once, with a null old name. An
    // item with several links comes back once for each of them.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT I.ReportProjNo, I.ReportProjName, O.ReportProjName AS PrimaryProjName FROM TAC028 I "
                                               "LEFT OUTER JOIN TCC029 M ON M.NewTemplateNo = I.TemplateNo AND M.NewProjNo = I.ReportProjNo "
                                               "LEFT OUTER JOIN TAC028 O ON O.TemplateNo = M.PrimaryTemplateNo AND O.ReportProjNo = M.PrimaryProjNo "
                                               "WHERE I.TemplateNo = :T AND I.ReportObjectNo = :Object ORDER BY I.ListSn, I.AuxiliaryMark, I.ID, O.ListSn, O.ID"),
                                {{QStringLiteral("T"), Variant(m_newTemplate)}, {QStringLiteral("Object"), Variant(m_reportObjectNo)}});
    m_grid->setRowCount(0);
    // Maps an item number to its grid row, so that the further result rows of an item find the
    // line already made for it.
    std::map<QString, int> at;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed();
        const QString old = rows->Fields(2).IsNull() ? QString() : rows->Fields(2).AsString().trimmed();
        // A repeated item adds its old name to the existing cell instead of a new line. Item 10
        // linked to A and B arrives as (10, A) and (10, B) and ends as one line reading "A,B". The
        // text is cut at 500 characters, which shortens the display only; the links in the table
        // are untouched.
        if (const auto found = at.find(no); found != at.end()) {
            if (!old.isEmpty()) {
                QTableWidgetItem* cell = m_grid->item(found->second, 1);
                cell->setText((cell->text().isEmpty() ? old : cell->text() + u',' + old).left(500));
            }
            continue;
        }
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        auto* name = new QTableWidgetItem(rows->Fields(1).AsString().trimmed());
        // The number travels with the cell because the grid shows names only. SetCurrentItemMap
        // and the reselection in loadMap read it back from here.
        name->setData(Qt::UserRole, no);
        m_grid->setItem(row, 0, name);
        m_grid->setItem(row, 1, new QTableWidgetItem(old));
        at[no] = row;
    }
    const auto again = at.find(kept);
    // Returns to the item selected before the reload. If it is gone, or nothing was selected, the
    // first row is taken; an empty grid gets row -1, which SetCurrentItemMap treats as no
    // selection.
    m_grid->setCurrentCell(again != at.end() ? again->second : m_grid->rowCount() > 0 ? 0 : -1, 0);
}

// Replaces the links of one new item as a whole: the old ones are deleted, then one insert runs
// for each number in the list. An empty list therefore just unlinks the item. Errors are passed on
// to the caller; SetCurrentItemMap shows them in a message.
void TNORelationForm::SetItemMap(const QString& newItemNo, const QStringList& oldItemNos)
{
    TADOConnection& c = DataModule()->DBConn;
    // The scope must open before the delete and be committed after the last insert, so that an
    // item is not left with its old links gone and only some of the new ones written.
    TOperationScope tx(c, TOperation::OfBill(m_kind, ModifyHandle, {}));
    const bills::SqlArgs item{{QStringLiteral("T"), Variant(m_newTemplate)}, {QStringLiteral("No"), Variant(newItemNo)}};
    bills::execute(c, QStringLiteral("DELETE FROM TCC029 WHERE NewTemplateNo = :T AND NewProjNo = :No"), item);
    // Only items of the old template of the object are taken, whatever the list names.
    for (const QString& old : oldItemNos)
        bills::execute(c, QStringLiteral("INSERT INTO TCC029 (NewTemplateNo, NewProjNo, PrimaryTemplateNo, PrimaryProjNo) SELECT :T, :No, TemplateNo, "
                                         "ReportProjNo FROM TAC028 WHERE TemplateNo = :Old AND ReportObjectNo = :Object AND ReportProjNo = :Item"),
                       {{QStringLiteral("T"), Variant(m_newTemplate)}, {QStringLiteral("No"), Variant(newItemNo)},
                        {QStringLiteral("Old"), Variant(m_oldTemplate)}, {QStringLiteral("Object"), Variant(m_reportObjectNo)},
                        {QStringLiteral("Item"), Variant(old)}});
    tx.commit();
    // Reloaded after the commit, so that the grid shows the links as stored, including the numbers
    // that matched nothing and were left out.
    loadMap();
}

void TNORelationForm::SetCurrentItemMap()
{
    const int row = m_grid->currentRow();
    if (row < 0) return;
    const QString item = m_grid->item(row, 0)->data(Qt::UserRole).toString();
    QStringList chosen;
    // The present links are read from the table and not from the grid, whose cell holds joined
    // names, possibly cut short, and no numbers.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrimaryProjNo FROM TCC029 WHERE NewTemplateNo = :T AND NewProjNo = :No"),
                                {{QStringLiteral("T"), Variant(m_newTemplate)}, {QStringLiteral("No"), Variant(item)}});
    for (rows->First(); !rows->Eof(); rows->Next()) chosen << rows->Fields(0).AsString().trimmed();
    // The runPickDialog hook, when set, takes the place of the built-in dialog. Either one
    // receives the present links and changes the list in place; false leaves the stored map as it
    // is.
    if (!(runPickDialog ? runPickDialog(item, chosen) : pickOldItems(chosen))) return;
    try {
        SetItemMap(item, chosen);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
}

bool TNORelationForm::pickOldItems(QStringList& chosen)
{
    // "选择关联项目": the old template's items, the linked ones ticked.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("选择关联项目"));
    auto* box = new QVBoxLayout(&dialog);
    box->addWidget(new QLabel(QStringLiteral("已关联的报表项目"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstLinked"));
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportProjNo, ReportProjName, Level FROM TAC028 WHERE TemplateNo = :T "
                                                                     "AND ReportObjectNo = :Object ORDER BY NoPath"),
                                {{QStringLiteral("T"), Variant(m_oldTemplate)}, {QStringLiteral("Object"), Variant(m_reportObjectNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed();
        // Indents by two spaces for each level below the first: level 1 gets 0 spaces, level 3
        // gets 4. The qMax keeps a level of 0 from giving a negative length.
        auto* entry = new QListWidgetItem(QString(qMax(0, rows->Fields(2).AsInteger() - 1) * 2, u' ') + rows->Fields(1).AsString().trimmed(), list);
        entry->setData(Qt::UserRole, no);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(chosen.contains(no) ? Qt::Checked : Qt::Unchecked);
    }
    box->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    box->addWidget(buttons);
    // Leaves before the list is cleared, so a cancelled dialog hands the caller's choice back
    // unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    // Rebuilt from the ticks alone. A number that came in but has no entry in the old template's
    // list drops out here.
    chosen.clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) chosen << list->item(i)->data(Qt::UserRole).toString();
    return true;
}

// The work is done by the stored procedure, which gets only the new template's number. Either
// outcome is shown in a message; the result tells the caller which it was.
bool TNORelationForm::CarryOver()
{
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("CarryOverStatements;1"), {{QStringLiteral("@NewTemplateNo"), Variant(m_newTemplate)}});
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("操作失败，请重新操作！\n") + QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    MessageBox(this, QStringLiteral("操作成功！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::statements
