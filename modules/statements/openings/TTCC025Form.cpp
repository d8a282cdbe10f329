/*
 * Lets the operator enter a company's opening debit and credit figures for its accounting items
 * and saves them under one opening month. LoadCompany fills Rows through the rule object, sets up
 * the columns and connects the figure fields, so that a typed value is rolled up and the footer
 * counted again. ApplyFilter narrows the view to one item and those below it; m_shownItems serves
 * both the row filter and the totals. Edit opens the grid for typing, and a successful Post or a
 * Cancel closes it and reloads from the database.
 */
#include "modules/statements/openings/TTCC025Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

namespace orvia::modules::statements {

namespace {
const QString Tip = QStringLiteral("提示");
// The operation whose companies the operator may choose.
constexpr int CompanyHandle = 301;
// The order must match the texts array in showTotals, which is read with the same index.
const char* const FooterFields[] = {"CalcProjName", "JDOrientation2", "StartDebitAddup", "StartLendAddup", "StartBalance2"};

// Lets showTotals add up figures without a null check: a null field gives a default Currency, the
// same value the totals start from.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
} // namespace

TTCC025Form::TTCC025Form(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TTCC025Form"));
    setCaption(QStringLiteral("辅助核算项目期初录入"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("公司名称:"), this));
    ComNoBox = new TvqLookUpComboBox2(this);
    ComNoBox->setObjectName(QStringLiteral("ComNoBox"));
    ComNoBox->setDispatchCode(QStringLiteral("TAF022_1"));
    ComNoBox->setFilter(QStringLiteral("StopUseState=1"));
    ComNoBox->setFiltered(true);
    top->addWidget(ComNoBox, 1);
    top->addWidget(new QLabel(QStringLiteral("年月:"), this));
    YearMonth = new QDateEdit(this);
    YearMonth->setObjectName(QStringLiteral("YearMonth"));
    YearMonth->setDisplayFormat(QStringLiteral("yyyy年MM月"));
    top->addWidget(YearMonth);
    VYearMonth = new QLabel(this);
    VYearMonth->setObjectName(QStringLiteral("VYearMonth"));
    VWorkOutMan = new QLabel(this);
    VWorkOutMan->setObjectName(QStringLiteral("VWorkOutMan"));
    top->addWidget(VYearMonth);
    top->addWidget(VWorkOutMan);
    top->addWidget(new QLabel(QStringLiteral("核算项目:"), this));
    ProjectTree = new TvqLookUpComboBox2(this);
    ProjectTree->setObjectName(QStringLiteral("ProjectTree"));
    ProjectTree->setDispatchCode(QStringLiteral("TCC024_All_1"));
    ProjectTree->setDisplayNullText(TvqLookUpComboBox2::AllText);
    top->addWidget(ProjectTree, 1);
    m_edit = new QPushButton(QStringLiteral("修改"), this);
    m_edit->setObjectName(QStringLiteral("btnEdit"));
    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    btnExport = new QPushButton(QStringLiteral("导出"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    for (QPushButton* b : {m_edit, m_save, m_cancel, btnExport}) top->addWidget(b);
    layout->addLayout(top);
    MasterGrid = new TDBGrid(this);
    MasterGrid->setObjectName(QStringLiteral("MasterGrid"));
    MasterGrid->SetFooterRowCount(1);
    MasterGrid->installEventFilter(this);
    layout->addWidget(MasterGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("非末级科目：系统自动汇总    末级科目：用户直接录入"), this));
    connect(m_edit, &QPushButton::clicked, this, [this] { Edit(); });
    connect(m_save, &QPushButton::clicked, this, [this] { Post(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // Loading a company replaces the contents of Rows, so a change of the box is ignored while
    // figures are being entered. setEditing also disables the box; this check covers a value set
    // from code.
    connect(ComNoBox, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (!m_editing) LoadCompany(ComNoBox->Value());
    });
    connect(ProjectTree, &TvqLookUpComboBox2::VQOnChange, this, [this] { ApplyFilter(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    // Decides row by row while Rows is filtered. An empty set means no item is chosen and lets
    // every row through. Numbers are trimmed here as they are in ApplyFilter, since padded ones
    // would not match the set.
    m_filterLink = Rows.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) {
        accept = m_shownItems.isEmpty() || m_shownItems.contains(rows.FieldByName(QStringLiteral("CalcProjNo")).AsString().trimmed());
    });
    // Brings the buttons, the grid and the two month controls into the viewing state before the
    // form is first shown.
    setEditing(false);
    Initialize();
}

TTCC025Form::~TTCC025Form()
{
    // The handlers capture this form, so their links are dropped here, before its members are
    // destroyed.
    m_links.clear();
    m_filterLink = {};
}

void TTCC025Form::FormShow()
{
    TvqRootForm::FormShow();
    if (!m_rule && DataModule()) m_rule = std::make_unique<TTCC025Rule>(DataModule()->DBConn);
    // The companies he may use here; the server refuses any other.
    if (DataModule() && DataModule()->Permission) {
        QStringList allowed;
        // The list comes as text with quotes: '01','02' becomes 01 and 02, which are joined again
        // with plain commas for the lookup box.
        for (const QString& c : DataModule()->Permission->GetComListText(ObjectNo, CompanyHandle).split(u',', Qt::SkipEmptyParts))
            allowed << QString(c).remove(u'\'').trimmed();
        if (!allowed.isEmpty()) ComNoBox->setLimitIDs(allowed.join(u','));
    }
    if (ComNoBox->Value().trimmed().isEmpty()) ComNoBox->SelectFirstLimitID();
    // Choosing the first company above may already have loaded it through the box's change signal.
    // Checking Active avoids a second load, and also keeps the rows when the form is shown again.
    if (!Rows.Active()) LoadCompany(ComNoBox->Value());
}

// Loads the company and builds everything that depends on its rows. The order matters: the old
// field handlers go before the load, and the new ones are connected once the rows and columns are
// in place.
void TTCC025Form::LoadCompany(const QString& comNo)
{
    if (!DataModule()) return;
    if (!m_rule) m_rule = std::make_unique<TTCC025Rule>(DataModule()->DBConn);
    m_company = comNo.trimmed();
    if (ComNoBox->Value().trimmed() != m_company) {
        // Without the blocker, setting the box would emit VQOnChange and call this method again
        // from within itself.
        const QSignalBlocker quiet(ComNoBox);
        ComNoBox->SetValue(m_company);
    }
    // Removes the handlers of the previous load. Otherwise the load could set them off, and each
    // further load would add two more.
    m_links.clear();
    m_rule->Load(m_company, Rows);
    MasterGrid->SetDataSet(&Rows);
    const std::pair<const char*, const char*> shown[] = {{"CalcProjName", "核算项目"},      {"SubjectCode", "科目编码"},
                                                         {"SubjectName", "科目名称"},       {"JDOrientation2", "方向"},
                                                         {"StartDebitAddup", "期初累计借方"}, {"StartLendAddup", "期初累计贷方"},
                                                         {"StartBalance2", "期初余额"}};
    for (int i = 0; i < MasterGrid->Columns().Count(); ++i) {
        TColumn& c = MasterGrid->Columns()[i];
        // Every column is hidden first and shown again only if its field is in the list above, so
        // further fields in the rows stay out of sight.
        c.SetVisible(false);
        for (const auto& [field, title] : shown)
            if (c.FieldName() == QLatin1String(field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
                // Only the two accumulated figures can be typed; the balance and the descriptive
                // columns stay locked even while editing. QByteArray makes this a comparison of
                // text, where two plain char pointers would be compared by address.
                c.SetReadOnly(QByteArray(field) != "StartDebitAddup" && QByteArray(field) != "StartLendAddup");
            }
    }
    // An invalid month means that nothing is stored yet for the company; the month label then
    // stays blank, and Edit proposes a first month instead.
    const auto [month, preparer] = m_rule->StoredMonth(comNo);
    VYearMonth->setText(month.isValid() ? month.toString(QStringLiteral("yyyy年MM月")) : QString());
    VWorkOutMan->setText(preparer.isEmpty() ? QString() : QStringLiteral("编制人:") + preparer);
    // A parent's figures are its leaves': typed over, they come back; a leaf's move its parents.
    for (const char* field : {"StartDebitAddup", "StartLendAddup"})
        m_links.push_back(Rows.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) {
            // A figure that RollUp writes into these fields would fire the same handler again. The
            // flag lets only the operator's own change through.
            if (m_rolling) return;
            m_rolling = true;
            // Ends the pending edit of the row, so that RollUp works on the typed value. This is
            // the dataset's Post, in memory; the form's own Post is what saves to the database.
            if (Rows.State() != dsBrowse) Rows.Post();
            TTCC025Rule::RollUp(Rows);
            m_rolling = false;
            showTotals();
        }));
    // The item chosen in ProjectTree stays in force across a load, so the filter is applied to the
    // new rows, and the footer is filled with it.
    ApplyFilter();
}

// Rebuilds the set of items to show. With an empty value or "0" in the box the set stays empty,
// which stands for all items both in the filter handler and in showTotals.
void TTCC025Form::ApplyFilter()
{
    m_shownItems.clear();
    const QString item = ProjectTree->Value().trimmed();
    if (!item.isEmpty() && item != QLatin1String("0") && DataModule()) {
        // The item and every item below it, by its path.
        auto path = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NoPath FROM TCC024 WHERE CalcProjNo = :P"),
                                    {{QStringLiteral("P"), Variant(item)}});
        const QString own = path->IsEmpty() ? QString() : path->Fields(0).AsString().trimmed();
        // Added before the path is looked at, so an item without a stored path still shows its own
        // rows.
        m_shownItems.insert(item);
        if (!own.isEmpty()) {
            auto below = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CalcProjNo, NoPath FROM TCC024"));
            for (below->First(); !below->Eof(); below->Next())
                if (below->Fields(1).AsString().trimmed().startsWith(own)) m_shownItems.insert(below->Fields(0).AsString().trimmed());
        }
    }
    if (Rows.Active()) {
        // Switched off first because the filter may already be on for another item: the flag would
        // then stay true while the set behind it has changed. Off and on again has the rows tested
        // against the new set.
        Rows.SetFiltered(false);
        Rows.SetFiltered(!m_shownItems.isEmpty());
    }
    showTotals();
}

// Finds the column by its field name, ignoring case, and returns what its footer shows; a field
// without a column gives an empty text.
QString TTCC025Form::FooterText(const QString& field) const
{
    for (int i = 0; i < MasterGrid->Columns().Count(); ++i)
        if (MasterGrid->Columns()[i].FieldName().compare(field, Qt::CaseInsensitive) == 0) return MasterGrid->FooterText(MasterGrid->Columns()[i]);
    return {};
}

// The leaves' totals of the rows shown: a parent's figures are its leaves' and would count twice.
void TTCC025Form::showTotals()
{
    Currency debit, credit;
    if (Rows.Active()) {
        // The walk goes over a clone, so that the current row of Rows, and with it the operator's
        // place in the grid, does not move.
        TDataSet copy;
        copy.Clone(Rows);
        for (copy.First(); !copy.Eof(); copy.Next()) {
            if (copy.FieldByName(QStringLiteral("IFLastLevel")).AsInteger() != 1) continue;
            // The filter handler is connected to Rows, not to the clone, so the same test on the
            // chosen items is repeated here.
            if (!m_shownItems.isEmpty() && !m_shownItems.contains(copy.FieldByName(QStringLiteral("CalcProjNo")).AsString().trimmed())) continue;
            debit += moneyOf(copy.FieldByName(QStringLiteral("StartDebitAddup")));
            credit += moneyOf(copy.FieldByName(QStringLiteral("StartLendAddup")));
        }
    }
    // The balance is shown without a sign, and the side says which total is larger. Debit 300 and
    // credit 500 give 200 on 贷; equal totals give 0 and a blank side.
    const Currency balance = debit > credit ? debit - credit : credit - debit;
    const QString side = debit > credit ? QStringLiteral("借") : credit > debit ? QStringLiteral("贷") : QString();
    const QString texts[] = {QStringLiteral("合计"), side, formatFloat(QStringLiteral("#,##0.00"), debit.toDouble()), formatFloat(QStringLiteral("#,##0.00"), credit.toDouble()),
                             formatFloat(QStringLiteral("#,##0.00"), balance.toDouble())};
    for (int i = 0; i < MasterGrid->Columns().Count(); ++i) {
        TColumn& c = MasterGrid->Columns()[i];
        for (size_t f = 0; f < std::size(FooterFields); ++f)
            if (c.FieldName() == QLatin1String(FooterFields[f])) {
                c.SetFooterValueType(fvtStaticText);
                c.SetFooterText(texts[f]);
            }
    }
    MasterGrid->viewport()->update();
}

// Enter in the grid moves to the next column that takes a figure, then back to the first.
bool TTCC025Form::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is taken over only while figures are being entered; at other times the key goes on to
    // the base class. Returning true keeps the grid from handling it a second time.
    if (watched == MasterGrid && event->type() == QEvent::KeyPress && m_editing && Rows.Active()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            nextEditableColumn();
            return true;
        }
    }
    return TvqRootForm::eventFilter(watched, event);
}

// Searches to the right of the current cell, then from the first column on, and stays in the same
// row. With columns 4 and 5 writable, Enter goes from 4 to 5 and from 5 back to 4. If nothing is
// writable, the cell stays where it is.
void TTCC025Form::nextEditableColumn()
{
    const QModelIndex at = MasterGrid->currentIndex();
    auto* model = MasterGrid->gridModel();
    const auto writable = [&](int modelColumn) {
        const TColumn* c = model->column(modelColumn);
        return c && c->Visible() && !c->ReadOnly();
    };
    int next = -1;
    for (int col = at.column() + 1; col < MasterGrid->model()->columnCount() && next < 0; ++col)
        if (writable(col)) next = col;
    for (int col = 0; col < MasterGrid->model()->columnCount() && next < 0; ++col)
        if (writable(col)) next = col;
    // Without a current cell the index reports row -1 and column -1: the search then starts at
    // column 0, and the max puts the cell in row 0.
    if (next >= 0) MasterGrid->setCurrentIndex(MasterGrid->model()->index(std::max(at.row(), 0), next));
}

void TTCC025Form::Export()
{
    // Nothing is exported while figures are being entered, so a file does not hold values that
    // were never saved.
    if (m_editing || !Rows.Active() || Rows.IsEmpty()) return;
    QDate today = BusinessClock::currentDate();
    if (DataModule()) {
        try {
            today = GetServerDateTime(&DataModule()->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date names the file when the server cannot say
        }
    }
    ExportGridWithSaveDlg(*MasterGrid, QStringLiteral("辅助核算项目期初") + today.toString(QStringLiteral("yyMMdd")));
}

// Switches every control that depends on the mode in one place. The date editor and the month
// label take turns in the same spot. ProjectTree stays usable, so the operator can move between
// items while entering figures.
void TTCC025Form::setEditing(bool on)
{
    m_editing = on;
    MasterGrid->SetReadOnly(!on);
    ComNoBox->setEnabled(!on);
    YearMonth->setVisible(on);
    VYearMonth->setVisible(!on);
    m_edit->setEnabled(!on);
    btnExport->setEnabled(!on);
    m_save->setEnabled(on);
    m_cancel->setEnabled(on);
}

// Opens the entry for the loaded company and returns false if it is already open or there are no
// rows to fill. Nothing is written to the database until Post.
bool TTCC025Form::Edit()
{
    if (!m_rule || m_editing) return false;
    if (!Rows.Active() || Rows.IsEmpty()) {
        MessageBox(this, QStringLiteral("该公司没有需要录入期初的辅助核算项目。"), Tip, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const QString company = m_company;
    const auto [stored, preparer] = m_rule->StoredMonth(company);
    // A stored opening keeps its month and preparer. For a company without one, the rule supplies
    // the first month and the signed-in operator is shown as preparer.
    YearMonth->setDate(stored.isValid() ? stored : m_rule->FirstMonth(company));
    VWorkOutMan->setText(QStringLiteral("编制人:") + (stored.isValid() ? preparer : DataModule()->LoginInfo.HandlerNm));
    setEditing(true);
    return true;
}

// Saves the entry and returns to viewing. False means the form is still in its former state: not
// editing, no valid month, or a failed save with the figures kept.
bool TTCC025Form::Post()
{
    if (!m_rule || !m_editing) return false;
    const QDate month = YearMonth->date();
    if (!month.isValid()) {
        MessageBox(this, QStringLiteral("请选择期初年月。"), Tip, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        // Every item of the company is saved, not only those shown.
        Rows.SetFiltered(false);
        // The month is passed as its first day, whatever day the date editor holds: the 17th
        // becomes the 1st.
        m_rule->Save(m_company, QDate(month.year(), month.month(), 1), Rows);
    } catch (const Exception& e) {
        // The entry stays as typed, so that it can be saved again once the cause is mended.
        ApplyFilter();
        MessageBox(this, QStringLiteral("辅助核算项目期初保存失败。\n") + e.message(), Tip, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Editing ends before the reload, which then shows the figures, month and preparer as stored
    // and puts back the item filter lifted for the save.
    setEditing(false);
    LoadCompany(m_company);
    return true;
}

// Drops what was typed by reading the company again; this also restores the month and preparer
// labels that Edit may have changed.
void TTCC025Form::Cancel()
{
    if (!m_editing) return;
    setEditing(false);
    LoadCompany(m_company);
}

} // namespace orvia::modules::statements
