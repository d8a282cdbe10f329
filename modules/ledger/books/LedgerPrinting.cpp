/*
 * Reads the ledgers of one or more subjects, joins them into one set of rows and prints, previews
 * or designs a layout for it. PrintLedger lets the operator tick subjects and DesignLedger takes
 * the current one; both hand them to LedgerPrint::Build, which calls the caller's reader once per
 * subject. Build must come before the output, because Print, Preview and Design return false while
 * Rows is closed. A stored template is used when there is one, otherwise a layout is built from
 * the grid.
 */
#include "modules/ledger/books/LedgerPrinting.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/PrintPermits.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TTemplatePages.h"
#include "modules/ledger/books/LedgerBalancePass.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::ledger {

void OpenSubjectLedger(TADOStoredProc& rows, TADOConnection& connection, const QString& company, const QString& subject, const QDate& from,
                       const QDate& to, const QString& brief, const LedgerSides& sides)
{
    // The same object may be opened again for the next subject, as Build does, so the filter of
    // the previous run is taken off first.
    rows.SetFiltered(false);
    rows.Prepare(connection, QStringLiteral("SubjectList"));
    TParameters& p = rows.Parameters();
    p.ParamByName(QStringLiteral("@ComNo")).SetValue(Variant(company));
    p.ParamByName(QStringLiteral("@SubjectNo")).SetValue(Variant(subject));
    p.ParamByName(QStringLiteral("@fdate")).SetValue(Variant(DateTime::fromQDate(from)));
    p.ParamByName(QStringLiteral("@tdate")).SetValue(Variant(DateTime::fromQDate(to)));
    p.ParamByName(QStringLiteral("@Brief")).SetValue(Variant(brief));
    rows.Open();
    // Runs before the filter is set, so that the pass goes over the complete result, including the
    // rows of kind -1 that the filter then hides.
    ComputeRunningBalance(rows, sides);
    if (!rows.IsEmpty()) {
        rows.SetFilter(QStringLiteral("RecType <> -1"));
        rows.SetFiltered(true);
    }
}

// Takes its amounts as the procedure delivers them, without the running balance pass, and is put
// in order after opening.
void OpenGeneralLedger(TADOStoredProc& rows, TADOConnection& connection, const QString& company, const QString& year, const QString& subject)
{
    rows.Prepare(connection, QStringLiteral("TCC001_1;1"));
    TParameters& p = rows.Parameters();
    p.ParamByName(QStringLiteral("@ComNo")).SetValue(Variant(company));
    p.ParamByName(QStringLiteral("@Year")).SetValue(Variant(year));
    p.ParamByName(QStringLiteral("@SubjectNo")).SetValue(Variant(subject));
    rows.Open();
    rows.SetSort(QStringLiteral("ORDERFIELD ASC,month ASC,Brief ASC"));
}

// ---- the subject choice ----------------------------------------------------------

TSubjectSelectDialog::TSubjectSelectDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SubjectSelectDialog"));
    setCaption(QStringLiteral("打印科目选择框"));
    m_tree = new QTreeWidget(ClientArea());
    m_tree->setObjectName(QStringLiteral("SubjectTree"));
    m_tree->setHeaderHidden(true);
    (new QVBoxLayout(ClientArea()))->addWidget(m_tree);
    // Setting a child's state raises this signal again for the child, so a tick travels down to
    // the leaves. The comparison skips children that already agree. Nothing travels upward:
    // clearing one child leaves its parent ticked.
    connect(m_tree, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* item, int) {
        // A branch ticked or cleared takes its children along.
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->checkState(0) != item->checkState(0)) item->child(i)->setCheckState(0, item->checkState(0));
    });
    connect(AddButton(QStringLiteral("BitBtn3"), QStringLiteral("全选")), &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(AddButton(QStringLiteral("BitBtn2"), QStringLiteral("全不选")), &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        // The dialog closes with mrOk only once Accept has found a ticked subject; until then it
        // stays open.
        if (Accept()) setModalResult(mrOk);
    });
}

// Builds the tree in one walk over a clone of the subjects, with a map from subject number to tree
// item for finding parents.
void TSubjectSelectDialog::SetSubjects(TDataSet& subjects)
{
    m_tree->clear();
    std::map<QString, QTreeWidgetItem*> items;
    TDataSet list;
    list.Clone(subjects);
    for (list.First(); !list.Eof(); list.Next()) {
        const QString id = list.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        const QString parent = list.FieldByName(QStringLiteral("ParentNo")).AsString().trimmed();
        // A parent has to come before its children, because a row whose parent is not in the map
        // yet is placed at the top level. OpenSubjectList sorts by code, which puts 1001 before
        // 100101.
        const auto up = items.find(parent);
        auto* item = up == items.end() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(up->second);
        item->setText(0, list.FieldByName(QStringLiteral("Name")).AsString());
        item->setData(0, Qt::UserRole, id);
        item->setCheckState(0, Qt::Unchecked);
        items[id] = item;
    }
    m_tree->expandAll();
}

void TSubjectSelectDialog::CheckAll(bool on)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) m_tree->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Ticking a branch also ticks what lies beneath it through the itemChanged handler, so a current
// subject with children preselects all its leaves.
void TSubjectSelectDialog::CheckOnly(const QString& subject)
{
    CheckAll(false);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == subject) (*it)->setCheckState(0, Qt::Checked);
}

// Returns leaves only, from the top of the tree down. A ticked branch stands for the leaves under
// it and is not printed as a ledger of its own.
QStringList TSubjectSelectDialog::GetCheckedSubjects() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked && (*it)->childCount() == 0) out << (*it)->data(0, Qt::UserRole).toString();
    return out;
}

// Gives the text shown in the tree, or the bare number when the subject is not in it.
QString TSubjectSelectDialog::SubjectTitle(const QString& subject) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == subject) return (*it)->text(0).trimmed();
    return subject;
}

bool TSubjectSelectDialog::Accept()
{
    if (!GetCheckedSubjects().isEmpty()) return true;
    MessageBox(this, QStringLiteral("请选择需要打印的科目。"), QString(), MB_OK);
    return false;
}

// ---- the print -------------------------------------------------------------------

LedgerPrint::LedgerPrint(TvqRootForm& form, QString kind, TDBGrid& grid, QWidget* conditions)
    : m_form(form), m_kind(std::move(kind)), m_grid(grid), m_conditions(conditions)
{
}

// Joins the ledgers into Rows, one after another: two subjects with 12 and 5 rows give 17. The
// columns are taken from the first ledger and later rows are copied by field name, so the reader
// must deliver the same columns for each subject. It must also set captions, formats and
// visibility on the fields, since they are copied from there.
void LedgerPrint::Build(const QStringList& subjects, const Reader& read, const std::function<QString(const QString&)>& title)
{
    // Closing and clearing the definitions lets Build run again with a ledger of another shape.
    Rows.Close();
    Rows.FieldDefs().Clear();
    const QString subjectField = QStringLiteral("SubjectNo"), titleField = QStringLiteral("SubjectTitle");
    TADOStoredProc one;
    bool shaped = false;
    for (const QString& subject : subjects) {
        read(subject, one);
        // The shape needs only the field list, so a first ledger without rows serves as well.
        if (!shaped) {
            // A ledger that lists its subject keeps its own column of it.
            Rows.FieldDefs().Add(titleField, ftString, 200);
            if (!one.FindField(subjectField)) Rows.FieldDefs().Add(subjectField, ftString, 50);
            for (int i = 0; i < one.FieldCount(); ++i) Rows.FieldDefs().Add(one.Fields(i).FieldName(), one.Fields(i).DataType(), one.Fields(i).Size());
            Rows.CreateDataSet();
            Rows.FieldByName(titleField).SetDisplayLabel(QStringLiteral("科目"));
            for (int i = 0; i < one.FieldCount(); ++i) {
                const TField& from = one.Fields(i);
                TField& to = Rows.FieldByName(from.FieldName());
                to.SetDisplayLabel(from.DisplayLabel());
                to.SetDisplayFormat(from.DisplayFormat());
                to.SetVisible(from.Visible());
            }
            // The number is hidden even where the ledger shows its own column of it; the title
            // column tells the reader which subject a row belongs to.
            Rows.FieldByName(subjectField).SetVisible(false);
            shaped = true;
        }
        // Without a title function the subject number itself is shown.
        const QString shown = title ? title(subject) : subject;
        for (one.First(); !one.Eof(); one.Next()) {
            Rows.Append();
            Rows.FieldByName(titleField).SetValue(Variant(shown));
            for (int i = 0; i < one.FieldCount(); ++i) Rows.FieldByName(one.Fields(i).FieldName()).SetValue(one.Fields(i).Value());
            // Written after the copy, so the number asked for replaces whatever the ledger's own
            // column held.
            Rows.FieldByName(subjectField).SetValue(Variant(subject));
            Rows.Post();
        }
    }
    // With no subjects Rows was never created, and the output methods then return false.
    if (Rows.Active()) Rows.First();
}

// The template keeps a pointer to the condition panel and a callback into this object, so it must
// not outlive either. Design and output hold it in a local variable for that reason.
std::unique_ptr<print::TStaticTemplate> LedgerPrint::makeTemplate(TvqDM& dm)
{
    auto t = std::make_unique<print::TStaticTemplate>(&dm.DBConn);
    t->BlStyle = m_kind;
    t->SetSourcePanel(m_conditions);
    t->OnFill = [this](print::TStaticTemplate& filled) { filled.BindDetail(Rows); };
    return t;
}

void LedgerPrint::layOut(print::TStaticTemplate& t)
{
    t.BuildDefaultReportTemplate(&m_grid, &Rows, 2800, m_form.Caption(), m_conditions);
}

bool LedgerPrint::printNow(print::TStaticTemplate& t, TvqDM& dm)
{
    // No printer means the operator backed out: nothing is printed and no record is written.
    std::unique_ptr<QPrinter> printer = AcquirePrinter(&m_form);
    if (!printer) return false;
    printer->setDocName(m_form.Caption());
    print::RenderTemplate(t, *printer);
    // Recorded after rendering, so a print that fails with an exception leaves no record.
    checks::AddPrintRecord(m_kind, QString(), dm.LoginInfo.HandlerNo, BusinessClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), &dm.DBConn);
    return true;
}

bool LedgerPrint::Design()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm || !Rows.Active()) return false;
    // Declared before the designer, which holds a bare pointer to it and callbacks that use it;
    // locals are destroyed in reverse order, so the template goes last.
    const std::unique_ptr<print::TStaticTemplate> t = makeTemplate(*dm);
    TvqPrintDesignForm designer(&m_form);
    designer.SetTemplate(t.get());
    designer.DefaultTemplateBuilder = [&](print::TBillPrintTemplate&) {
        layOut(*t);
        t->OpenData(QString());
    };
    designer.DataOpener = [](print::TBillPrintTemplate& opened) { opened.OpenData(QString()); };
    designer.PrintHandler = [&](print::TBillPrintTemplate&) { printNow(*t, *dm); };
    // Starts from the first stored template, or from the default layout when that cannot be
    // loaded.
    if (!designer.LoadTemplate(designer.GetFirstTemplateName())) layOut(*t);
    t->OpenData(QString());
    designer.Execute();
    return true;
}

bool LedgerPrint::Print() { return output(false); }

bool LedgerPrint::Preview() { return output(true); }

// Shared by Print and Preview, which differ only in the last step. With stored templates the
// operator picks one; with none the default layout is used without asking.
bool LedgerPrint::output(bool preview)
{
    TvqDM* dm = m_form.DataModule();
    if (!dm || !Rows.Active()) return false;
    const std::unique_ptr<print::TStaticTemplate> t = makeTemplate(*dm);
    const QStringList names = t->GetTemplateNames(false);
    if (!names.isEmpty()) {
        TvqPrintDialog choice(&m_form);
        choice.TemplateNames = names;
        // Cancelling the choice and failing to load the chosen template both end here, before any
        // output.
        if (!choice.Execute() || !t->LoadTemplateXml(choice.ChosenTemplateName)) return false;
    } else {
        layOut(*t);
    }
    t->OpenData(QString());
    if (!preview) return printNow(*t, *dm);
    // The preview's own 打印 keeps the print record.
    t->SetPermitInfo(m_kind, QString(), dm->LoginInfo.HandlerNo, BusinessClock::now().serial());
    t->Preview();
    return true;
}

bool PrintLedger(TvqRootForm& form, const QString& kind, TDBGrid& grid, QWidget* conditions, TDataSet& subjects, const QString& current,
                 const LedgerPrint::Reader& read, bool preview)
{
    TSubjectSelectDialog choice(&form);
    choice.setDataModule(form.DataModule());
    choice.Initialize();
    choice.SetSubjects(subjects);
    choice.CheckOnly(current);
    // RunSubjectChoice, when set, decides in place of the modal dialog and must return mrOk to go
    // on. It may leave nothing ticked; Build then gets an empty list and the call returns false.
    if ((LedgerPrint::RunSubjectChoice ? LedgerPrint::RunSubjectChoice(choice) : choice.ShowModal()) != mrOk) return false;
    LedgerPrint print(form, kind, grid, conditions);
    // The titles come from the dialog's tree, which is still alive here although the dialog has
    // been closed.
    print.Build(choice.GetCheckedSubjects(), read, [&](const QString& subject) { return choice.SubjectTitle(subject); });
    return preview ? print.Preview() : print.Print();
}

// Lays out with the current subject's ledger as sample data, without a choice, so its title is the
// bare number. No current subject means nothing to design, and the result is false.
bool DesignLedger(TvqRootForm& form, const QString& kind, TDBGrid& grid, QWidget* conditions, const QString& current, const LedgerPrint::Reader& read)
{
    if (current.isEmpty()) return false;
    LedgerPrint print(form, kind, grid, conditions);
    print.Build({current}, read, [](const QString& subject) { return subject; });
    return print.Design();
}

} // namespace orvia::modules::ledger
