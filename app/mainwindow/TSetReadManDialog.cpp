/*
 * Lists the report kinds with the names of their viewers and lets the viewers of the selected kind
 * be changed. Reopen copies the kinds from the database into the dialog's own m_kinds, which the
 * grid shows; SetViewers passes the selected kind on to be edited and then runs Reopen again. The
 * button, the popup entry and a double-click all lead to SetViewers.
 */
#include "app/mainwindow/TSetReadManDialog.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ObjectViewers.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ViewMenChoice.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TSetReadManDialog::TSetReadManDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetReadManDialog"));
    setCaption(QStringLiteral("设置报表查看人"));
    resize(520, 380);
    auto* layout = new QVBoxLayout(ClientArea());
    grid = new TDBGrid(ClientArea());
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->SetReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grid);
    btnCancel()->hide();
    btnClose = AddButton(QStringLiteral("btnClose"), QStringLiteral("关闭"));
    btnSetViewers = AddButton(QStringLiteral("btnSetViewers"), QStringLiteral("设置查看人"));
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnSetViewers, &QPushButton::clicked, this, [this] { SetViewers(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { SetViewers(); });
    auto* popup = new QMenu(grid);
    QAction* choose = popup->addAction(QStringLiteral("设置查看人"));
    connect(choose, &QAction::triggered, this, [this] { SetViewers(); });
    connect(grid, &QWidget::customContextMenuRequested, this, [this, popup, choose](const QPoint& at) {
        // Copied at each opening, so the entry follows the button's state.
        choose->setEnabled(btnSetViewers->isEnabled());
        popup->exec(grid->viewport()->mapToGlobal(at));
    });

    // The grid shows two of these four fields; ReportKindNo stays hidden as the key that
    // SetViewers and Reopen need. The definitions must precede CreateDataSet, and the data set
    // must be attached before the loop below finds columns to set up.
    for (const char* f : {"ReportKindNo", "ReportKindName", "ExamineManList", "ExamineManNmList"})
        m_kinds.FieldDefs().Add(QString::fromLatin1(f), ftString, 4000);
    m_kinds.CreateDataSet();
    grid->SetDataSet(&m_kinds);
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn& c = grid->Columns()[i];
        const QString name = c.FieldName();
        c.SetVisible(name == u"ReportKindName" || name == u"ExamineManNmList");
        if (name == u"ReportKindName") c.SetTitle(QStringLiteral("报表"));
        if (name == u"ExamineManNmList") c.SetTitle(QStringLiteral("查看人"));
    }
    m_fit = new TGridColumnAutoFit(grid);
    Initialize();
}

int TSetReadManDialog::ShowDialog()
{
    Reopen();
    return ShowModal();
}

void TSetReadManDialog::Reopen()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The viewers are kept by number; the list shows their names.
    TADODataSet people;
    OpenViewManCandidates(&dm->DBConn, people);
    QHash<QString, QString> names;
    // Numbers are trimmed here and again at the lookup, so padding cannot break a match; a
    // repeated number keeps the later name.
    for (people.First(); !people.Eof(); people.Next())
        names.insert(people.FieldByName(QStringLiteral("ID")).AsString().trimmed(),
                     people.FieldByName(QStringLiteral("Name")).AsString().trimmed());
    TADODataSet kinds;
    kinds.SetConnection(&dm->DBConn);
    kinds.SetCommandText(QStringLiteral("SELECT ReportKindNo, ReportKindName, ExamineManList FROM VAS105_01 ORDER BY ListSn"));
    kinds.Open();
    // Remembered before the rows are emptied, so that the same kind can be selected again after
    // the refill; if it is gone, the first row is taken.
    const QString current = m_kinds.IsEmpty() ? QString() : m_kinds.FieldByName(QStringLiteral("ReportKindNo")).AsString();
    m_kinds.DisableControls();
    m_kinds.EmptyDataSet();
    for (kinds.First(); !kinds.Eof(); kinds.Next()) {
        // With 01 = A and 02 = B, the list "01, 02,,99" is shown as "A,B": the empty part is
        // skipped and the unknown 99 is left out of the names, while ExamineManList still holds
        // all the numbers.
        const QString list = kinds.FieldByName(QStringLiteral("ExamineManList")).AsString().trimmed();
        QStringList shown;
        for (const QString& no : list.split(u',', Qt::SkipEmptyParts))
            if (names.contains(no.trimmed())) shown << names.value(no.trimmed());
        m_kinds.AppendRecord({Variant(kinds.FieldByName(QStringLiteral("ReportKindNo")).AsString().trimmed()),
                              Variant(kinds.FieldByName(QStringLiteral("ReportKindName")).AsString().trimmed()), Variant(list),
                              Variant(shown.join(u','))});
    }
    m_kinds.EnableControls();
    if (current.isEmpty() || !m_kinds.Locate(QStringLiteral("ReportKindNo"), Variant(current))) m_kinds.First();
    m_fit->AutoFit();
    updateButtons();
}

void TSetReadManDialog::SetViewers()
{
    TvqDM* dm = DataModule();
    // A double-click gets here without the button, so the empty list is checked here too.
    if (!dm || m_kinds.IsEmpty()) return;
    const QString kind = m_kinds.FieldByName(QStringLiteral("ReportKindNo")).AsString();
    SetViewMen(&dm->DBConn, ReportKindViewers, QString(), kind, RunChooser);
    Reopen();
}

void TSetReadManDialog::updateButtons() { btnSetViewers->setEnabled(!m_kinds.IsEmpty()); }

} // namespace orvia
