/*
 * Runs a query of products, shows a copy of its rows with a tick each, and copies the ticked ones
 * into a plan. Query() asks for the condition and read() fetches: m_query gets the statement of
 * the derived dialog, its rows are copied into Rows, and RowsRead() lets that dialog set up the
 * fields. Clicks in the grid change only MARK in Rows, and Accept() closes the dialog once at
 * least one row is ticked. After that AppendPickedLines() walks the same rows by MARK.
 */
#include "modules/purchasing/picking/TReplenishDialog.h"

#include "framework/forms/import/ImportRows.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QTabWidget>

#include <cmath>
#include <optional>

namespace orvia::modules::purchasing {

namespace {

const QString Mark = QStringLiteral("MARK");

} // namespace

TReplenishDialog::TReplenishDialog(TADOConnection& connection, QWidget* parent) : TvqQueryDialog(parent), m_connection(connection)
{
    m_query.SetConnection(&connection);
    SetResultDataSet(&Rows);
    gridResult->AutoSortMarking = false;
    // The tick column's title never sorts: it ticks all rows if TitleTicksAll is set and otherwise
    // does nothing. ROWNO and CHECK are ignored too; the remaining titles go to the grid's own
    // sorting.
    gridResult->OnTitleClick = [this](TColumn& column) {
        const QString name = column.FieldName();
        if (name.compare(Mark, Qt::CaseInsensitive) == 0) {
            if (!TitleTicksAll) return;
            WaitCursor wait;
            // The first click after a read ticks all, the second unticks all. Single ticks in
            // between do not change whose turn it is.
            TickAll(m_tickAllNext);
            m_tickAllNext = !m_tickAllNext;
            return;
        }
        if (name.compare(u"ROWNO", Qt::CaseInsensitive) == 0 || name.compare(u"CHECK", Qt::CaseInsensitive) == 0) return;
        gridResult->TitleClick(column, false);
    };
    gridResult->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(Mark, Qt::CaseInsensitive) == 0) ToggleTick();
    };
    // The base slot must go, or it would run beside Accept() and bypass the check for ticks. The
    // lambda calls the virtual method, so an override in a derived dialog takes effect.
    disconnect(ActionOK, &QAction::triggered, this, &TvqQueryDialog::ChooseOk);
    connect(ActionOK, &QAction::triggered, this, [this] { Accept(); });
}

void TReplenishDialog::FormShow()
{
    TvqQueryDialog::FormShow();
    // The operator's own layout of the rows, then the tick in front.
    LoadGridIndividuation(gridResult);
    gridResult->SetFrozenCols(1);
}

void TReplenishDialog::Query()
{
    const int r = ShowConditionDialog();
    // Answer 3 keeps the rows already shown; other answers read again.
    if (r == 3) return;
    read(InFirstQuery());
}

void TReplenishDialog::read(bool empty)
{
    // The layout the operator gave the grid outlives the new rows' columns.
    SaveGridIndividuation(gridResult);
    try {
        WaitCursor wait;
        // The box and the wait cursor live inside the try block, so both are gone before a message
        // box below opens.
        std::optional<WaitBoxScope> box;
        if (!WaitText.isEmpty()) box.emplace(WaitText);
        const TSqlCondition statement = Statement(empty);
        m_query.Close();
        m_query.SetCommandText(statement.Text());
        // Bound after the text is set, because the parameters belong to the new statement.
        statement.Bind(m_query.Parameters());
        m_query.Open();
        import::copyRows(m_query, Rows, Mark);
        Rows.FieldByName(Mark).SetDisplayLabel(QStringLiteral("勾选"));
        for (int i = 0; i < Rows.FieldCount(); ++i) {
            TField& f = Rows.Fields(i);
            if (import::isAmountType(f.DataType()) || f.DataType() == ftFloat) f.SetDisplayFormat(QStringLiteral("#,##0.00"));
        }
        m_tickAllNext = true;
        // The derived dialog sets its captions and visible fields first, and the operator's saved
        // layout is then laid over them.
        RowsRead();
        LoadGridIndividuation(gridResult);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("无法执行查询！请检查输入的查询条件是否正确！\r") + QString::fromUtf8(e.what()),
                   QStringLiteral("出错"), MB_OK | MB_ICONERROR);
        // A failed read skips the record count, TicksChanged() and the message about no rows.
        return;
    }
    ShowRecordCount();
    TicksChanged();
    // The opening read with `empty` set finds nothing without saying so.
    if (!empty && Rows.IsEmpty())
        MessageBox(this, QStringLiteral("找不到相应的单据记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TReplenishDialog::ShowFields(std::initializer_list<std::pair<const char*, const char*>> shown)
{
    for (int i = 0; i < Rows.FieldCount(); ++i) {
        TField& f = Rows.Fields(i);
        // First everything but the tick is hidden and locked, then the named fields are shown.
        // They stay read-only, so a dialog with an editable quantity has to unlock it after this
        // call.
        f.SetVisible(f.FieldName() == Mark);
        f.SetReadOnly(f.FieldName() != Mark);
    }
    for (const auto& [field, caption] : shown)
        if (TField* f = Rows.FindField(QString::fromLatin1(field))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(caption));
        }
}

int TReplenishDialog::TickedCount()
{
    int ticked = 0;
    import::forEachRow(Rows, [&] { ticked += Rows.FieldByName(Mark).AsBoolean() ? 1 : 0; });
    return ticked;
}

void TReplenishDialog::ToggleTick()
{
    if (!Rows.Active() || Rows.IsEmpty()) return;
    TField& mark = Rows.FieldByName(Mark);
    Rows.Edit();
    mark.SetValue(!mark.AsBoolean());
    Rows.Post();
    TicksChanged();
}

void TReplenishDialog::TickAll(bool on)
{
    import::forEachRow(Rows, [&] {
        TField& mark = Rows.FieldByName(Mark);
        // Rows already in the wanted state are not edited. TicksChanged() follows once after the
        // walk, not per row.
        if (mark.AsBoolean() == on) return;
        Rows.Edit();
        mark.SetValue(on);
        Rows.Post();
    });
    TicksChanged();
}

void TReplenishDialog::Accept()
{
    // Posts a row still being edited, so that its tick is in Rows before the count.
    if (Rows.State() == dsEdit || Rows.State() == dsInsert) Rows.Post();
    if (TickedCount() == 0) {
        MessageBox(this, QStringLiteral("勾选的明细记录为空，不能执行新增操作！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    setModalResult(mrOk);
}

void AppendPickedLines(TDataSet& rows, TDataSet& lines, const QString& targets, const QString& sources)
{
    const QStringList to = import::splitList(targets), from = import::splitList(sources);
    // A quantity still being typed is posted first, or the walk could miss it.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    import::forEachRow(rows, [&] {
        if (!rows.FieldByName(Mark).AsBoolean()) return;
        lines.Append();
        // Targets and sources pair up by position; with lists of unequal length the surplus names
        // are ignored.
        for (qsizetype i = 0; i < to.size() && i < from.size(); ++i) {
            const Variant value = rows.FieldByName(from[i]).Value();
            // A quantity to buy is whole and never negative: a shortfall of -2.5 buys 2.
            const bool quantity = to[i].compare(u"Num", Qt::CaseInsensitive) == 0;
            import::assignLiftingReadOnly(lines.FieldByName(to[i]),
                                          quantity ? Variant(std::fabs(std::nearbyint(value.toDouble()))) : value);
        }
        lines.Post();
    });
}

} // namespace orvia::modules::purchasing
