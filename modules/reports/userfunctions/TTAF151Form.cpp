/*
 * Lays out the grid of function cells for one form and edits it through two dialogs, one for the
 * grid and one for a single cell. LoadLayout reads TAF151 and TAF152 into Grid and Cells, and
 * BuildPreview draws them as panels. The dialogs change Grid and Cells directly, so the preview
 * follows each change; cancelling puts the remembered state back, while OK writes through
 * SaveLayout and loads again. A hidden TTAF150Form supplies the function list that the cell dialog
 * borrows while it is open.
 */
#include "modules/reports/userfunctions/TTAF151Form.h"

#include "modules/reports/userfunctions/TTAF150Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia::modules::userfunctions {

namespace {

const QString TipCaption = QStringLiteral("提示");

// Red sits in the lowest byte, unlike in Qt's own notation: 0xF0CAA6 becomes red A6, green CA,
// blue F0, in a style sheet "#a6caf0".
QColor fromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int toBgr(const QColor& c) { return (c.blue() << 16) | (c.green() << 8) | c.red(); }
QString css(int bgr) { return fromBgr(bgr).name(); }

} // namespace

TPanelEX::TPanelEX(int row, int column, QWidget* parent) : QFrame(parent), RowNo(row), ColNo(column)
{
    // FindCell looks a panel up by this name, so the two patterns must stay the same.
    setObjectName(QStringLiteral("Cell_%1_%2").arg(row).arg(column));
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    Caption = new QLabel(this);
    Caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    (new QVBoxLayout(this))->addWidget(Caption);
    layout()->setContentsMargins(2, 0, 2, 0);
}

void TPanelEX::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    // The panel passes itself along, from which the form takes row and column.
    Q_EMIT clicked(this);
}

TTAF151Form::TTAF151Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF151Form"));
    setWindowTitle(QStringLiteral("函数布局设置"));
    auto* area = new QVBoxLayout(ClientArea());
    auto* top = new QFormLayout;
    FormNo = new TvqLookUpComboBox2(ClientArea());
    FormNo->setObjectName(QStringLiteral("FormNo"));
    FormNo->setDispatchCode(QStringLiteral("TAF201_1"));
    top->addRow(QStringLiteral("单据对象:"), FormNo);
    area->addLayout(top);
    auto* buttons = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"ActGridSet", "布局设计"}, {"ActFunSet", "函数设置"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        // The name is copied into the handler, as the loop's variables are gone when the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, n = QString::fromLatin1(name)] {
            if (n == QLatin1String("ActGridSet")) DesignLayout();
            else DesignCell();
        });
    }
    buttons->addStretch();
    area->addLayout(buttons);
    NoPreview = new QLabel(QStringLiteral("无预览界面"), this);
    NoPreview->setObjectName(QStringLiteral("NoPreview"));
    area->addWidget(NoPreview);
    Preview = new QFrame(this);
    Preview->setObjectName(QStringLiteral("PanelPreview"));
    Preview->setAutoFillBackground(true);
    area->addWidget(Preview, 0, Qt::AlignLeft | Qt::AlignTop);
    area->addStretch();
    Preview->hide();
    connect(FormNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadLayout(FormNo->Value()); });
    // Hosts the function form out of sight.
    m_listHost = new QWidget(this);
    m_listHost->setObjectName(QStringLiteral("PanelFunctionList"));
    m_listHost->setFixedSize(0, 0);
    m_listHost->hide();
    // Kept as a replaceable function. A cancelled colour dialog gives an invalid colour, which
    // DesignLayout takes as no change.
    ChooseColour = [this](const QColor& current) { return QColorDialog::getColor(current, this); };
}

TTAF151Form::~TTAF151Form() = default;

void TTAF151Form::FormShow()
{
    TvqStandardForm::FormShow();
    // Showing the window again must neither build a second function list nor discard the layout on
    // the screen.
    if (m_firstShown) return;
    m_firstShown = true;
    // Done before the first layout is loaded, so that LoadLayout can pass its form on to the list.
    embedFunctionList();
    // The first form of the chooser is shown at once.
    if (CurrentForm.isEmpty() && DataModule()) {
        FormNo->SelectFirstLimitID();
        // Selecting the first entry may already have loaded the layout through VQOnChange; the
        // comparison avoids loading it twice.
        if (CurrentForm != FormNo->Value().trimmed()) LoadLayout(FormNo->Value());
    }
}

void TTAF151Form::embedFunctionList()
{
    if (m_functionList || !DataModule()) return;
    try {
        auto* list = new TTAF150Form(m_listHost);
        list->setObjectName(QStringLiteral("TAF150Form_1"));
        list->setDataModule(DataModule());
        list->Initialize();
        // Kept only after Initialize has succeeded, so other methods never meet a half-prepared
        // list.
        m_functionList = list;
        if (TDBGrid* grid = list->ResultGrid())
            connect(grid, &QAbstractItemView::doubleClicked, this, [this] { chooseListedFunction(); });
        // A form chosen before the list existed is handed over now.
        if (!CurrentForm.isEmpty()) list->SetForm(CurrentForm);
    } catch (const std::exception&) {
        // Without its function form the cell dialog offers the functions in its lookup alone.
        delete m_functionList;
        m_functionList = nullptr;
    }
}

void TTAF151Form::chooseListedFunction()
{
    // CellFunctionNo is set only while the cell dialog is open, so at other times a double click
    // does nothing.
    if (!CellFunctionNo || !m_functionList || !m_functionList->datasetResult.Active() || m_functionList->datasetResult.IsEmpty()) return;
    const QString no = m_functionList->datasetResult.FieldByName(QStringLiteral("FunctionNo")).AsString().trimmed();
    // A number the lookup does not hold gives -1 and so falls to entry 0, the blank one. A change
    // of entry runs the lookup's own handler, which updates the cell.
    CellFunctionNo->setCurrentIndex(std::max(0, CellFunctionNo->findData(no)));
}

void TTAF151Form::readFunctions()
{
    // Maps number to name for the current form only. The cells take their names from this map, so
    // it must be filled before they are read.
    m_functionNames.clear();
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT FunctionNo, UserDefineName FROM VAF150_01 WHERE FormNo = :F"),
                                {{QStringLiteral("F"), Variant(CurrentForm)}});
    for (rows->First(); !rows->Eof(); rows->Next())
        m_functionNames.insert(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed());
}

void TTAF151Form::LoadLayout(const QString& formNo)
{
    // Everything of the previous form is reset before the reads, so a form without a layout ends
    // with an empty grid and not with the old one.
    CurrentForm = formNo.trimmed();
    CurrentCell = {};
    Cells.clear();
    Grid = TFunctionCellGrid{};
    // m_saved holds the measures as stored, against which SaveLayout recognises a smaller grid.
    m_saved = Grid;
    m_hasLayout = false;
    m_layoutNo.clear();
    if (!CurrentForm.isEmpty()) {
        readFunctions();
        if (m_functionList) m_functionList->SetForm(CurrentForm);
        auto grid = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT * FROM TAF151 WHERE FormNo = :F"),
                                    {{QStringLiteral("F"), Variant(CurrentForm)}});
        if (!grid->IsEmpty()) {
            const auto value = [&](const char* name) { return grid->FieldByName(QString::fromLatin1(name)).AsInteger(); };
            // The values follow the order of the struct's members. A stored null colour counts as
            // white.
            Grid = {value("RowNum"), value("ColNum"), value("RowHeight"), value("ColHeight"), value("RowSB"), value("ColSB"),
                    grid->FieldByName(QStringLiteral("BackdropColor")).IsNull() ? 0xFFFFFF : value("BackdropColor")};
            m_saved = Grid;
            m_hasLayout = true;
            m_layoutNo = grid->FieldByName(QStringLiteral("FormFormatNo")).AsString();
        }
        auto cells = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT RowNo, ColNo, Text, FunctionNo FROM TAF152 WHERE FormNo = :F"),
                                     {{QStringLiteral("F"), Variant(CurrentForm)}});
        for (cells->First(); !cells->Eof(); cells->Next()) {
            const QString function = cells->Fields(3).AsString().trimmed();
            // Keyed by row, then column. A function missing from the form's names keeps its number
            // but gets an empty name, so the caption shows the text alone.
            Cells.insert({cells->Fields(0).AsInteger(), cells->Fields(1).AsInteger()},
                         {cells->Fields(2).AsString(), function, m_functionNames.value(function)});
        }
    }
    BuildPreview();
    // In a grid without cells this selects nothing and leaves CurrentCell null.
    if (!CurrentForm.isEmpty()) SelectCell(1, 1);
}

// Draws the preview anew from Grid and Cells. It deletes the panels, so it must not be reached
// from a panel's own click; SelectCell, which the click calls, therefore only changes colours.
void TTAF151Form::BuildPreview()
{
    // Deleted at once and not later: the new panels reuse the names, and FindCell could otherwise
    // return an old one.
    for (TPanelEX* cell : Preview->findChildren<TPanelEX*>(Qt::FindDirectChildrenOnly))
        delete cell;
    const bool shown = !CurrentForm.isEmpty();
    Preview->setVisible(shown);
    NoPreview->setVisible(!shown);
    Preview->setFixedSize(Grid.PreviewSize());
    // The selector limits the colour to the frame; without it the style would pass down to the
    // panels.
    Preview->setStyleSheet(QStringLiteral("QFrame#PanelPreview { background: %1; }").arg(css(Grid.BackdropColor)));
    for (int r = 1; r <= Grid.RowNum; ++r)
        for (int c = 1; c <= Grid.ColNum; ++c) {
            auto* cell = new TPanelEX(r, c, Preview);
            cell->setGeometry(Grid.CellRect(r, c));
            cell->setStyleSheet(QStringLiteral("background: %1;").arg(css(0xEFEFEF)));
            // Reads without adding an entry, so an empty cell does not enter Cells merely by being
            // drawn.
            const Cell stored = Cells.value({r, c});
            cell->FunctionName = stored.Name;
            cell->Caption->setText(TFunctionCellGrid::CellCaption(stored.Text, stored.Name));
            connect(cell, &TPanelEX::clicked, this, [this](TPanelEX* p) { SelectCell(p->RowNo, p->ColNo); });
            cell->show();
        }
    // New panels all start in the plain colour, so the kept selection is painted again.
    if (!CurrentCell.isNull()) SelectCell(CurrentCell.y(), CurrentCell.x());
}

TPanelEX* TTAF151Form::FindCell(int row, int column) const
{
    return Preview->findChild<TPanelEX*>(QStringLiteral("Cell_%1_%2").arg(row).arg(column), Qt::FindDirectChildrenOnly);
}

void TTAF151Form::SelectCell(int row, int column)
{
    // The point holds the column as x and the row as y. Rows and columns count from 1, so a
    // selected cell is never the null point that stands for no selection.
    CurrentCell = Grid.Holds(row, column) ? QPoint(column, row) : QPoint();
    for (TPanelEX* cell : Preview->findChildren<TPanelEX*>(Qt::FindDirectChildrenOnly))
        cell->setStyleSheet(QStringLiteral("background: %1;").arg(css(cell->RowNo == row && cell->ColNo == column ? 0xF0CAA6 : 0xEFEFEF)));
}

// Edits the grid's measures with the preview following each step. A caller may pass `run` to
// handle the dialog in place of ShowModal; its result is treated the same way.
void TTAF151Form::DesignLayout(const std::function<int(TvqDialog&)>& run)
{
    if (CurrentForm.isEmpty()) return;
    // Comes before the copy below, so cancelling the first layout of a form returns to these
    // defaults, which have no rows and columns.
    if (!m_hasLayout) Grid = TFunctionCellGrid::Defaults();
    const TFunctionCellGrid remembered = Grid;
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("LayoutDialog"));
    dialog.setWindowTitle(QStringLiteral("布局设计"));
    dialog.resize(300, 170);
    auto* form = new QFormLayout(dialog.ClientArea());
    const auto spin = [&](const char* name, const char* caption, int value) {
        auto* edit = new QSpinBox(dialog.ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        // Zero can be entered on the way to another number; SaveLayout refuses it for counts and
        // cell measures but accepts it for gaps.
        edit->setRange(0, 9999);
        // Set before the handler is connected. The handler reads all six edits, and those are
        // assigned only once the last spin call below has returned.
        edit->setValue(value);
        form->addRow(QString::fromUtf8(caption), edit);
        connect(edit, &QSpinBox::valueChanged, this, [this] {
            Grid = {EdtRowNum->value(), EdtColNum->value(), EdtRowHeight->value(), EdtColHeight->value(), EdtRowSB->value(), EdtColSB->value(),
                    Grid.BackdropColor};
            // The selected cell may no longer exist in the changed grid.
            CurrentCell = {};
            BuildPreview();
        });
        return edit;
    };
    EdtRowNum = spin("RowNum", "行数:", Grid.RowNum);
    EdtColNum = spin("ColNum", "列数:", Grid.ColNum);
    EdtRowHeight = spin("RowHeight", "行高:", Grid.RowHeight);
    EdtColHeight = spin("ColHeight", "列宽:", Grid.ColHeight);
    EdtRowSB = spin("RowSB", "行间距:", Grid.RowSB);
    EdtColSB = spin("ColSB", "列间距:", Grid.ColSB);
    PanelBackColor = new QPushButton(dialog.ClientArea());
    PanelBackColor->setObjectName(QStringLiteral("PanelBackColor"));
    PanelBackColor->setStyleSheet(QStringLiteral("background: %1;").arg(css(Grid.BackdropColor)));
    form->addRow(QStringLiteral("背景颜色:"), PanelBackColor);
    connect(PanelBackColor, &QPushButton::clicked, this, [this] {
        const QColor chosen = ChooseColour ? ChooseColour(fromBgr(Grid.BackdropColor)) : QColor();
        if (!chosen.isValid()) return;
        Grid.BackdropColor = toBgr(chosen);
        PanelBackColor->setStyleSheet(QStringLiteral("background: %1;").arg(chosen.name()));
        BuildPreview();
    });
    QPushButton* ok = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &dialog, [this, &dialog] {
        // A refused or failed save keeps the dialog open with its values.
        if (SaveLayout()) dialog.setModalResult(mrOk);
    });
    connect(dialog.btnCancel(), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrCancel); });
    const int result = run ? run(dialog) : dialog.ShowModal();
    // The edits belong to the local dialog and go with it, so the members must not keep pointing
    // at them.
    EdtRowNum = EdtColNum = EdtRowHeight = EdtColHeight = EdtRowSB = EdtColSB = nullptr;
    PanelBackColor = nullptr;
    if (result == mrOk) {
        // Loading again renews m_saved and m_hasLayout and drops cells from memory that the save
        // removed.
        LoadLayout(CurrentForm);
        return;
    }
    // This dialog changes only Grid, so restoring it is enough; Cells is untouched.
    Grid = remembered;
    BuildPreview();
    SelectCell(1, 1);
}

// Edits text and function of the selected cell, with its panel following at once. The changes go
// straight into Cells, so the copy taken first is what a cancel restores.
void TTAF151Form::DesignCell(const std::function<int(TvqDialog&)>& run)
{
    if (CurrentForm.isEmpty() || CurrentCell.isNull()) return;
    const QPair<int, int> at{CurrentCell.y(), CurrentCell.x()};
    const Cell remembered = Cells.value(at);
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CellDialog"));
    dialog.setWindowTitle(QStringLiteral("函数设置"));
    dialog.resize(600, 350);
    auto* form = new QFormLayout(dialog.ClientArea());
    CellText = new QLineEdit(remembered.Text, dialog.ClientArea());
    CellText->setObjectName(QStringLiteral("CellText"));
    form->addRow(QStringLiteral("名称:"), CellText);
    CellFunctionNo = new QComboBox(dialog.ClientArea());
    CellFunctionNo->setObjectName(QStringLiteral("CellFunctionNo"));
    // Entry 0 stands for no function, and unknown numbers fall back to it.
    CellFunctionNo->addItem(QString(), QString());
    for (auto it = m_functionNames.begin(); it != m_functionNames.end(); ++it)
        CellFunctionNo->addItem(it.key() + u' ' + it.value(), it.key());
    CellFunctionNo->setCurrentIndex(std::max(0, CellFunctionNo->findData(remembered.FunctionNo)));
    form->addRow(QStringLiteral("函数:"), CellFunctionNo);
    // The function form's list stands in the dialog while it is open, on the cell's function.
    TDBGrid* listed = m_functionList ? m_functionList->ResultGrid() : nullptr;
    // Remembered so that the grid can return; adding it to the dialog's layout makes the dialog
    // its parent.
    QWidget* listParent = listed ? listed->parentWidget() : nullptr;
    if (listed) {
        form->addRow(listed);
        if (m_functionList->datasetResult.Active() && !remembered.FunctionNo.isEmpty())
            m_functionList->datasetResult.Locate(QStringLiteral("FunctionNo"), Variant(remembered.FunctionNo));
    }
    // Refreshes one panel in place, which keeps the selection's colour and avoids rebuilding the
    // preview at each keystroke.
    const auto show = [this, at] {
        Cell& cell = Cells[at];
        if (TPanelEX* panel = FindCell(at.first, at.second)) {
            panel->FunctionName = cell.Name;
            panel->Caption->setText(TFunctionCellGrid::CellCaption(cell.Text, cell.Name));
        }
    };
    connect(CellText, &QLineEdit::textChanged, this, [this, at, show](const QString& text) {
        Cells[at].Text = text;
        show();
    });
    // Connected after the starting entry was chosen, so opening the dialog does not change the
    // cell.
    connect(CellFunctionNo, &QComboBox::currentIndexChanged, this, [this, at, show] {
        Cell& cell = Cells[at];
        // A caption that was the old function's name follows the function; a caption of its own stays.
        const bool follows = !cell.Name.isEmpty() && cell.Text.trimmed() == cell.Name.trimmed();
        // The old name was needed for the comparison above, so the cell is changed only now. With
        // the function "Total", a caption "Total" becomes "Tax" when "Tax" is chosen, while a
        // caption "Q1" remains.
        cell.FunctionNo = CellFunctionNo->currentData().toString();
        cell.Name = m_functionNames.value(cell.FunctionNo);
        if (m_functionList && m_functionList->datasetResult.Active() && !cell.FunctionNo.isEmpty())
            m_functionList->datasetResult.Locate(QStringLiteral("FunctionNo"), Variant(cell.FunctionNo));
        if (follows) {
            cell.Text = cell.Name;
            // Without the blocker setText would run the text handler as well; the cell already has
            // its text, and show() follows below.
            QSignalBlocker quiet(CellText);
            CellText->setText(cell.Text);
        }
        show();
    });
    QPushButton* ok = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &dialog, [this, &dialog] {
        if (SaveLayout()) dialog.setModalResult(mrOk);
    });
    connect(dialog.btnCancel(), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrCancel); });
    const int result = run ? run(dialog) : dialog.ShowModal();
    // The grid is now a child of the dialog and would be destroyed with it, leaving the function
    // form without its list.
    if (listed) {
        // Back to its own form before the dialog goes.
        form->removeWidget(listed);
        listed->setParent(listParent);
        if (listParent && listParent->layout()) listParent->layout()->addWidget(listed);
    }
    CellText = nullptr;
    CellFunctionNo = nullptr;
    if (result == mrOk) {
        LoadLayout(CurrentForm);
        // LoadLayout selects the first cell, so the edited one is selected again.
        SelectCell(at.first, at.second);
        return;
    }
    // Restores text, function and name together; BuildPreview then redraws and keeps the
    // selection.
    Cells[at] = remembered;
    BuildPreview();
}

// Writes the whole layout, grid and cells, for both dialogs. False means nothing was stored and
// the dialog stays open; on true the caller loads the layout again.
bool TTAF151Form::SaveLayout()
{
    // Asked only against a stored layout: going from 4 rows to 3 asks, growing does not. "No" is
    // the default button, and any answer but yes stops the save.
    if (m_hasLayout && Grid.ShrinksFrom(m_saved)
        && messageBox(this, QStringLiteral("行数或列数变小,这样将可能会使上次保存的公式丢失。是否继续操作！"), TipCaption,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    // Gaps are not checked, since cells may touch each other.
    if (Grid.RowNum <= 0 || Grid.ColNum <= 0 || Grid.RowHeight <= 0 || Grid.ColHeight <= 0) {
        messageBox(this, QStringLiteral("\"行数\"、\"列数\"、\"行高\"、\"列宽\" 没有填写！"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TADOConnection& conn = DataModule()->DBConn;
    // Grid and cells are written in one transaction, because rows are deleted before their
    // replacements go in and a failure halfway would lose cells.
    conn.BeginTrans();
    try {
        const Variant form(CurrentForm);
        // Removes stored cells beyond either edge: with 3 rows and 3 columns both (4, 1) and (1,
        // 4) go.
        bills::execute(conn, QStringLiteral("DELETE FROM TAF152 WHERE FormNo = :F AND (RowNo > :R OR ColNo > :C)"),
                       {{QStringLiteral("F"), form}, {QStringLiteral("R"), Variant(Grid.RowNum)}, {QStringLiteral("C"), Variant(Grid.ColNum)}});
        // Shared by both statements below; the insert adds only the number.
        const bills::SqlArgs grid{{QStringLiteral("F"), form},
                                  {QStringLiteral("RN"), Variant(Grid.RowNum)},
                                  {QStringLiteral("CN"), Variant(Grid.ColNum)},
                                  {QStringLiteral("RH"), Variant(Grid.RowHeight)},
                                  {QStringLiteral("CH"), Variant(Grid.ColHeight)},
                                  {QStringLiteral("RS"), Variant(Grid.RowSB)},
                                  {QStringLiteral("CS"), Variant(Grid.ColSB)},
                                  {QStringLiteral("B"), Variant(Grid.BackdropColor)}};
        if (m_hasLayout) {
            bills::execute(conn, QStringLiteral("UPDATE TAF151 SET RowNum = :RN, ColNum = :CN, RowHeight = :RH, ColHeight = :CH, RowSB = :RS, "
                                                "ColSB = :CS, BackdropColor = :B WHERE FormNo = :F"),
                           grid);
        } else {
            // A number is drawn only for a form's first layout; later saves update the row by
            // FormNo.
            TBillNumber numbers(&conn, QStringLiteral("TAF151"), 1);
            Variant number;
            numbers.GetSaveBillNo(1, number);
            bills::SqlArgs args = grid;
            args.push_back({QStringLiteral("N"), Variant(number.toString())});
            bills::execute(conn, QStringLiteral("INSERT INTO TAF151 (FormFormatNo, FormNo, RowNum, ColNum, RowHeight, ColHeight, RowSB, ColSB, "
                                                "BackdropColor) VALUES (:N, :F, :RN, :CN, :RH, :CH, :RS, :CS, :B)"),
                           args);
        }
        TBillNumber cellNumbers(&conn, QStringLiteral("TAF152"), 1);
        for (auto it = Cells.begin(); it != Cells.end(); ++it) {
            // Cells still holds entries outside a smaller grid. Writing them would bring back the
            // rows just deleted.
            if (!Grid.Holds(it.key().first, it.key().second)) continue;
            const bills::SqlArgs cell{{QStringLiteral("F"), form},
                                      {QStringLiteral("R"), Variant(it.key().first)},
                                      {QStringLiteral("C"), Variant(it.key().second)},
                                      {QStringLiteral("T"), Variant(it->Text)},
                                      {QStringLiteral("FN"), Variant(it->FunctionNo)}};
            // Deleting first lets one path serve new and existing cells. It also gives each
            // written cell a new CellGridNo at every save, so nothing should rely on that number
            // staying the same.
            bills::execute(conn, QStringLiteral("DELETE FROM TAF152 WHERE FormNo = :F AND RowNo = :R AND ColNo = :C"),
                           {cell[0], cell[1], cell[2]});
            Variant number;
            cellNumbers.GetSaveBillNo(1, number);
            bills::SqlArgs args = cell;
            args.push_back({QStringLiteral("N"), Variant(number.toString())});
            bills::execute(conn, QStringLiteral("INSERT INTO TAF152 (CellGridNo, FormNo, RowNo, ColNo, Text, FunctionNo) VALUES (:N, :F, :R, :C, :T, :FN)"),
                           args);
        }
        conn.CommitTrans();
    } catch (const std::exception&) {
        // The transaction may already have ended with the error, and a rollback without one could
        // itself fail.
        if (conn.InTransaction()) conn.RollbackTrans();
        messageBox(this, QStringLiteral("保存失败！"), TipCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::userfunctions
