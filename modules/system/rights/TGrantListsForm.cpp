/*
 * Builds a form with two lists side by side and turns its buttons and double clicks into grant and
 * revoke requests. ChosenKeys or allKeys collects the keys, move hands them to the derived class's
 * Grant or Revoke, and OpenLists then reads both lists again. The constructor can't call
 * OpenLists, which is pure virtual at that point, so the lists stay empty until derived code opens
 * them.
 */
#include "modules/system/rights/TGrantListsForm.h"

#include "modules/system/rights/FormQueries.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TGrantListsForm::TGrantListsForm(const QString& line, const QString& leftTitle, const QString& rightTitle, QWidget* parent)
    : TvqRootForm(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(line, this));
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("PanTop"));
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_top);
    auto* body = new QHBoxLayout;
    // Both sides get the same read-only grid with whole-row, multiple selection, so that one click
    // on a move button can carry several rows.
    auto grid = [this](const QString& title, const char* name, TDataSet& rows) {
        auto* box = new QGroupBox(title, this);
        auto* boxLayout = new QVBoxLayout(box);
        auto* g = new TDBGrid(box);
        g->setObjectName(QString::fromLatin1(name));
        g->SetReadOnly(true);
        g->SetRowSelect(true);
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->SetDataSet(&rows);
        boxLayout->addWidget(g);
        return std::pair{box, g};
    };
    auto [leftBox, left] = grid(leftTitle, "GridLeft", DataSetLeft);
    auto [rightBox, right] = grid(rightTitle, "GridRight", DataSetRight);
    GridLeft = left;
    GridRight = right;
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    const struct {
        const char* name;
        const char* caption;
        void (TGrantListsForm::*run)();
    } buttons[] = {{"BtnAdd", "＞", &TGrantListsForm::AddSelected},
                   {"BtnAddAll", "＞＞", &TGrantListsForm::AddAll},
                   {"BtnRemove", "＜", &TGrantListsForm::RemoveSelected},
                   {"BtnRemoveAll", "＜＜", &TGrantListsForm::RemoveAll}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        // run is copied into the capture, because the buttons table is a local array that is gone
        // when a click arrives.
        connect(button, &QPushButton::clicked, this, [this, run = b.run] { (this->*run)(); });
        moves->addWidget(button);
    }
    moves->addStretch(1);
    body->addWidget(leftBox, 1);
    body->addLayout(moves);
    body->addWidget(rightBox, 1);
    layout->addLayout(body, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    connect(GridLeft, &QAbstractItemView::doubleClicked, this, [this] { AddSelected(); });
    connect(GridRight, &QAbstractItemView::doubleClicked, this, [this] { RemoveSelected(); });
    // No border icons: the form closes through "确定".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Reading a chosen row means moving the data set's cursor to it, so the cursor is put back
// afterwards. A closed or empty data set gives no keys, which move treats as nothing to request.
QStringList TGrantListsForm::ChosenKeys(TDBGrid& grid, TDataSet& rows, const QString& keyField)
{
    QStringList keys;
    if (!rows.Active() || rows.IsEmpty()) return keys;
    auto* model = qobject_cast<TDataSetGridModel*>(grid.model());
    const QModelIndexList chosen = grid.selectionModel() ? grid.selectionModel()->selectedRows() : QModelIndexList();
    if (model && !chosen.isEmpty()) {
        const int bookmark = rows.RecNo();
        for (const QModelIndex& index : chosen) {
            const int at = model->dataSetRow(index.row());
            if (at < 0) continue;
            // dataSetRow counts from 0 and RecNo from 1: a grid row mapped to 4 is record 5. Grid
            // rows that map to no record come back negative and are skipped.
            rows.SetRecNo(at + 1);
            keys << rows.FieldByName(keyField).AsString().trimmed();
        }
        rows.SetRecNo(bookmark);
    }
    // Falls back to the current row, also when each selected grid row was skipped above. This has
    // to come after the cursor is restored, or the wrong row would count as current.
    if (keys.isEmpty()) keys << rows.FieldByName(keyField).AsString().trimmed();
    return keys;
}

// Leaves the cursor at the end of the data set; its callers go on to move, which reads the lists
// again anyway.
QStringList TGrantListsForm::allKeys(TDataSet& rows, const QString& keyField)
{
    QStringList keys;
    if (!rows.Active()) return keys;
    for (rows.First(); !rows.Eof(); rows.Next()) keys << rows.FieldByName(keyField).AsString().trimmed();
    return keys;
}

// An empty key list sends no request. The lists are read again in each case, after a refusal too,
// so that they show what is stored and not what was asked for.
void TGrantListsForm::move(bool grant, const QStringList& keys)
{
    if (!keys.isEmpty()) {
        try {
            grant ? Grant(keys) : Revoke(keys);
        } catch (const Exception& e) {
            // The server's refusal is shown; nothing of the request was written.
            MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    }
    OpenLists();
}

void TGrantListsForm::AddSelected() { move(true, ChosenKeys(*GridLeft, DataSetLeft, KeyField())); }
void TGrantListsForm::AddAll() { move(true, allKeys(DataSetLeft, KeyField())); }
void TGrantListsForm::RemoveSelected() { move(false, ChosenKeys(*GridRight, DataSetRight, KeyField())); }
void TGrantListsForm::RemoveAll() { move(false, allKeys(DataSetRight, KeyField())); }
void TGrantListsForm::Confirm() { setModalResult(mrOk); }

// Hides all fields first, so a column missing from titles stays hidden. The width goes by position
// in titles and not by what was found: if the first field doesn't exist, the second still gets 20.
void TGrantListsForm::ShowColumns(TDBGrid& grid, TDataSet& rows,
                                  std::initializer_list<std::pair<const char*, const char*>> titles)
{
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    int width = 8;
    for (const auto& [field, title] : titles) {
        if (TField* f = rows.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(title));
            f->SetDisplayWidth(width);
        }
        width = 20;
    }
    // Comes last because the columns are rebuilt from the field settings made above.
    grid.Columns().RebuildFromFields(rows);
}

} // namespace orvia::modules::system
