/*
 * Renders the records of several registered datasets as one run of text and keeps the highlighted
 * row in step with the datasets' current records. Rebuild writes the text and records a RowEntry
 * of character offsets for each row; selection, colouring and title lookup all work from those
 * offsets, so they hold only until the next Rebuild. Caret moves go through SelectAtPosition to
 * the dataset, while dataset scrolls come back through SelectCurrent and SelectRecord. Two hold
 * counters, zero when free and negative when held, together with m_syncing keep these two
 * directions from triggering each other. The panel at the end adds a header whose links are
 * derived from the rows already built, so it has to be rebuilt after the view.
 */
#include "framework/controls/content/TVQDataSetView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

namespace orvia {

// One registered dataset: its title, field lists and the hooks it carries.
struct TVQCustomDataSetView::Info {
    // Set to null when the dataset is destroyed; the entry itself stays in the list and Rebuild
    // skips it.
    TDataSet* DataSet = nullptr;
    QString Title;
    QStringList ValueOnlyFields, HiddenFields;
    int HeaderLinkPos = -1;
    // Offset of the opening bracket of the title in the text, or -1 when the dataset is untitled
    // or was not active at the last Rebuild.
    int TitlePos = -1;
    // Last filter seen, trimmed and in upper case. filterMaybeChanged compares in the same form,
    // so both places have to normalise alike.
    QString LastFilter;
    bool LastFiltered = false;
    std::vector<Event<TDataSet&>::Connection> hooks;
    Event<TDataSet&, const DataChange&>::Connection changes;
    // Kept apart from hooks because its handler empties that vector while it is running.
    Event<TDataSet&>::Connection destroying;
};

namespace {

// Field names are matched against FieldName().toUpper(), so " id, Name" has to become "ID" and
// "NAME" here.
QStringList upperList(const QString& commaList)
{
    QStringList out;
    for (const QString& s : commaList.split(u',', Qt::SkipEmptyParts))
        out.append(s.trimmed().toUpper());
    return out;
}

// Applies the attributes of `font` that differ from `base` to the range.
void applyFont(QTextCursor cursor, int start, int end, const QFont& font, const QFont& base, const QColor& color = {})
{
    // An empty or reversed range would otherwise format text outside the intended one.
    if (end <= start)
        return;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    if (font.family() != base.family())
        f.setFontFamilies({font.family()});
    if (font.bold() != base.bold())
        f.setFontWeight(font.weight());
    if (font.italic() != base.italic())
        f.setFontItalic(font.italic());
    if (font.underline() != base.underline())
        f.setFontUnderline(font.underline());
    // A font sized in pixels reports a point size of -1, which must not be written into the
    // format.
    if (font.pointSizeF() != base.pointSizeF() && font.pointSizeF() > 0)
        f.setFontPointSize(font.pointSizeF());
    if (color.isValid())
        f.setForeground(color);
    // Merging leaves attributes not set in f alone, so a background band painted earlier survives.
    cursor.mergeCharFormat(f);
}

} // namespace

TVQCustomDataSetView::TVQCustomDataSetView(QWidget* parent) : TRichEditEx(parent)
{
    setObjectName(QStringLiteral("TVQCustomDataSetView"));
    QFont base = font();
    base.setPointSize(10);
    setFont(base);
    TitleFont = base;
    TitleFont.setBold(true);
    TitleFont.setPointSize(12);
    ParagraphFont = base;
    ParagraphFont.setBold(true);
    RowNoFont = base;
    FieldNameFont = base;
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Programmatic caret moves reach this handler too, unless signals are blocked; caretMoved
    // filters them by the hold counters and m_syncing.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { caretMoved(); });
}

// Defined here because Info is complete only in this file, and destroying the list of owned Info
// objects needs the full type.
TVQCustomDataSetView::~TVQCustomDataSetView() = default;

// The count is the number of line breaks after each row: 1 puts rows on adjacent lines, 2 leaves
// one blank line between them. Zero or less is ignored, since rows would run together.
void TVQCustomDataSetView::SetSpanCount(int count)
{
    if (count <= 0 || count == m_spanCount)
        return;
    m_spanCount = count;
    Rebuild();
}

TVQCustomDataSetView::Info* TVQCustomDataSetView::infoOf(const TDataSet* dataSet) const
{
    for (const auto& i : m_infos)
        if (i->DataSet == dataSet)
            return i.get();
    return nullptr;
}

int TVQCustomDataSetView::TitlePos(const TDataSet& dataSet) const
{
    const Info* info = infoOf(&dataSet);
    return info ? info->TitlePos : -1;
}

// Registers a dataset once; a second call for the same dataset returns early and leaves the first
// title and field lists in force. While updates are held the rows appear only at EndUpdate.
void TVQCustomDataSetView::AddDataSet(TDataSet& dataSet, const QString& title, const QString& valueOnlyFields,
                                      const QString& hiddenFields)
{
    if (infoOf(&dataSet))
        return;
    auto info = std::make_unique<Info>();
    info->DataSet = &dataSet;
    info->Title = title;
    info->ValueOnlyFields = upperList(valueOnlyFields);
    info->HiddenFields = upperList(hiddenFields);
    info->LastFilter = dataSet.Filter().trimmed().toUpper();
    info->LastFiltered = dataSet.Filtered();
    // The handlers below capture this raw pointer. It stays valid when m_infos grows, because the
    // vector moves the owning pointers and not the Info objects.
    Info* raw = info.get();
    info->hooks.push_back(dataSet.AfterScroll.connect([this](TDataSet& ds) { datasetScrolled(ds); }));
    for (Event<TDataSet&>* e : {&dataSet.AfterOpen, &dataSet.AfterClose, &dataSet.AfterPost, &dataSet.AfterDelete})
        info->hooks.push_back(e->connect([this](TDataSet&) { datasetChanged(); }));
    info->changes = dataSet.OnDataChange.connect([this, raw](TDataSet&, const DataChange&) { filterMaybeChanged(*raw); });
    // Once DataSet is null, infoOf no longer finds the dying dataset, which is how the check below
    // recognises that the current dataset was the one destroyed.
    info->destroying = dataSet.OnDestroying.connect([this, raw](TDataSet&) {
        raw->hooks.clear();
        raw->DataSet = nullptr;
        if (m_currentDataSet && !infoOf(m_currentDataSet))
            m_currentDataSet = nullptr;
    });
    m_infos.push_back(std::move(info));
    if (m_rebuildHold == 0)
        Rebuild();
}

// Calls nest: two BeginUpdate calls bring the counters to -2, the first EndUpdate to -1 without
// effect, and the second to 0, which rebuilds and reselects.
void TVQCustomDataSetView::BeginUpdate()
{
    --m_rebuildHold;
    --m_selectionHold;
}

// The rebuild hold is released before the selection hold, so the text exists before a row is
// selected in it. The tests against zero keep an extra call from pushing a counter above zero.
void TVQCustomDataSetView::EndUpdate()
{
    if (m_rebuildHold < 0)
        ++m_rebuildHold;
    if (m_rebuildHold == 0)
        Rebuild();
    if (m_selectionHold < 0)
        ++m_selectionHold;
    if (m_rebuildHold == 0 && m_selectionHold == 0) {
        if (!m_currentDataSet || m_currentDataSet->RecordCount() < m_currentRow)
            m_currentRow = 0;
        // The rebuild dropped the highlight and put the caret at the start, so the remembered row
        // is selected again.
        SelectCurrent(m_currentDataSet, m_currentRow);
    }
}

// Regenerates the whole text and row list from the active datasets, in order of registration. It
// does not restore the selection; callers follow it with SelectCurrent where they need one.
void TVQCustomDataSetView::Rebuild()
{
    if (m_rebuildHold < 0)
        return;
    // Held for the whole pass, so that dataset events and caret moves caused by the work below do
    // not start another rebuild or selection.
    --m_rebuildHold;
    --m_selectionHold;
    m_rows.clear();
    // Old offsets mean nothing once the text is replaced, and -1 matches no row's LineStart.
    m_bandStart = -1;
    m_bandLength = 0;
    QString text;
    std::vector<std::pair<int, int>> labels;
    int shown = 0;
    for (const auto& info : m_infos) {
        info->TitlePos = -1;
        TDataSet* original = info->DataSet;
        if (!original || !original->Active())
            continue;
        ++shown;
        // A clone of its own: the original keeps its row and any edit under way.
        TDataSet rows;
        // Sort, filter handlers and filter are all carried over so that the clone yields the same
        // rows in the same order. SelectCurrent depends on this when it turns the original's RecNo
        // into a row index.
        rows.Clone(*original);
        rows.SetSort(original->Sort());
        rows.OnFilterRecord.copyHandlersFrom(original->OnFilterRecord);
        rows.SetFilter(original->Filter());
        rows.SetFiltered(original->Filtered());
        // The clone's fields show as the original's do.
        std::vector<std::pair<TField*, TField*>> fields; // original, clone
        for (int i = 0; i < original->FieldCount(); ++i) {
            TField& of = original->Fields(i);
            TField* cf = rows.FindField(of.FieldName());
            if (!cf)
                continue;
            cf->SetDisplayLabel(of.DisplayLabel());
            cf->SetDisplayFormat(of.DisplayFormat());
            cf->OnGetText.copyHandlersFrom(of.OnGetText);
            fields.push_back({&of, cf});
        }
        rows.First();
        const bool none = rows.IsEmpty();
        // An empty dataset still gets one pass, producing a single placeholder entry with an empty
        // bookmark.
        for (int row = 0; none ? row == 0 : !rows.Eof(); ++row) {
            QString rowText;
            std::vector<std::pair<int, int>> rowLabels; // relative to rowText
            if (!none)
                for (const auto& [of, cf] : fields) {
                    const TField& f = *of;
                    const QString name = f.FieldName().toUpper();
                    // A negative Tag hides a field just as Visible or the hidden list does.
                    if (!f.Visible() || f.Tag() < 0 || info->HiddenFields.contains(name))
                        continue;
                    const QString value = cf->DisplayText();
                    // A blank value drops its label as well, so rows of one dataset can show
                    // different fields.
                    if (value.trimmed().isEmpty())
                        continue;
                    if (info->ValueOnlyFields.contains(name)) {
                        rowText += QStringLiteral("  ") + value;
                        // A value without a label gets a marker that is neither shifted nor
                        // formatted, because later steps test for a negative start or a positive
                        // length.
                        rowLabels.push_back({-100, -100});
                    } else {
                        rowText += QStringLiteral("  ");
                        rowLabels.push_back({int(rowText.size()), int(f.DisplayLabel().size())});
                        rowText += f.DisplayLabel() + QStringLiteral("：") + value;
                    }
                }
            RowEntry entry;
            entry.DataSet = original;
            entry.Row = row;
            // Taken from the clone but used later to position the original dataset.
            entry.Bookmark = none ? TBookmark() : rows.GetBookmark();
            // The number part takes the place of the two leading blanks.
            QString number;
            if (RowNoUse && !none) {
                number = QStringLiteral("    ") + QString::number(row + 1) + QStringLiteral("、");
                // Counts the digits and the mark after them, not the four leading blanks: row 11
                // shows "12、" and gives 3.
                entry.NoLen = int(QString::number(row + 1).size()) + 1;
            } else if (RowNoUse) {
                const QString empty = ShowNotRecord.isEmpty() ? QStringLiteral("（无记录）") : ShowNotRecord;
                number = QStringLiteral("    ") + empty;
                entry.NoLen = int(empty.size());
            } else {
                number = QStringLiteral("  ");
            }
            // Labels move by the length of the number part minus the blanks it replaces. For "
            // Name：Bob" in the first row the label starts at 2; "    1、" has 6 characters, so it
            // moves by 6 - 2 to 6, where "Name" stands in "    1、Name：Bob".
            const int cut = rowText.startsWith(QStringLiteral("  ")) ? 2 : 0;
            for (auto& l : rowLabels)
                if (l.first >= 0)
                    l.first += int(number.size()) - cut;
            rowText = number + rowText.mid(cut);
            QString prefix;
            if (row == 0) {
                if (!info->Title.isEmpty()) {
                    prefix = QStringLiteral("【") + info->Title + QStringLiteral("】\n");
                    // Datasets after the first active one get an extra line break ahead of their
                    // title.
                    if (shown > 1)
                        prefix.prepend(u'\n');
                } else if (shown > 1) {
                    prefix = QStringLiteral("\n");
                }
                if (!info->Title.isEmpty())
                    info->TitlePos = int(text.size() + prefix.indexOf(QStringLiteral("【")));
            }
            text += prefix;
            entry.LineStart = int(text.size()) + (RowNoUse ? 0 : 0);
            // Start of the field text after the number part; a row's font colour is applied from
            // here, so the number keeps its own colour.
            entry.ContentStart = entry.LineStart + int(number.size());
            for (const auto& l : rowLabels)
                labels.push_back(l.first < 0 ? l : std::pair<int, int>{entry.LineStart + l.first, l.second});
            text += rowText;
            entry.End = text.trimmed().isEmpty() ? 0 : int(text.size());
            if (OnDataSetDrawRow && !none) {
                // fc starts out invalid, so a handler that leaves it alone gives the row no font
                // colour of its own.
                QColor bg = entry.BgColor, fc;
                OnDataSetDrawRow(*original, bg, fc);
                entry.BgColor = bg;
                entry.FontColor = fc;
            }
            m_rows.push_back(entry);
            // Added after End was taken, so the breaks belong to no row's range.
            text += QString(m_spanCount, u'\n');
            if (!none)
                rows.Next();
        }
    }
    // Removes only the breaks after the last row, so all recorded offsets stay correct.
    if (!m_rows.empty())
        text.chop(m_spanCount);
    {
        const QSignalBlocker blocker(this);
        // Each line break becomes a block separator taking one position, which is why offsets into
        // text can serve as document positions. Blocked signals keep the caret reset from looking
        // like a user's move.
        setPlainText(text);
    }
    applyFormatting(labels);
    ++m_rebuildHold;
    ++m_selectionHold;
}

// Turns the recorded offsets into fonts and colours. It must run on the text just set, as the
// label ranges are absolute positions in it.
void TVQCustomDataSetView::applyFormatting(const std::vector<std::pair<int, int>>& labels)
{
    const QSignalBlocker blocker(this);
    QTextCursor cursor(document());
    const QFont base = font();
    for (const auto& info : m_infos)
        if (info->TitlePos >= 0)
            applyFont(cursor, info->TitlePos, info->TitlePos + int(info->Title.size()) + 2, ParagraphFont, base);
    for (const RowEntry& e : m_rows)
        if (e.BgColor.isValid() && e.BgColor != Qt::white)
            paintBand(e.LineStart, e.End - e.LineStart, e.BgColor);
    if (RowNoUse)
        for (const RowEntry& e : m_rows)
            if (e.NoLen > 0)
                applyFont(cursor, e.LineStart + 4, e.LineStart + 4 + e.NoLen, RowNoFont, base, RowNoColor);
    for (const auto& [start, length] : labels)
        if (length > 0)
            applyFont(cursor, start, start + length, FieldNameFont, base);
    for (const RowEntry& e : m_rows)
        if (e.FontColor.isValid())
            applyFont(cursor, e.ContentStart, e.End, base, base, e.FontColor);
    QTextCursor home(document());
    setTextCursor(home);
}

// Sets the background of a range and leaves fonts and text colour as they are. It is used both to
// highlight a row and to give it back its own colour.
void TVQCustomDataSetView::paintBand(int start, int length, const QColor& color)
{
    if (length <= 0)
        return;
    const QSignalBlocker blocker(this);
    QTextCursor cursor(document());
    // characterCount includes the final block separator, so the last valid cursor position is one
    // less.
    cursor.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    cursor.setPosition(std::clamp(start + length, 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setBackground(color);
    cursor.mergeCharFormat(f);
}

// Looks up a row by dataset and zero-based index; null if it is not shown. The pointer refers into
// m_rows and is good only until the next Rebuild.
const TVQCustomDataSetView::RowEntry* TVQCustomDataSetView::entryOf(TDataSet* dataSet, int row) const
{
    for (const RowEntry& e : m_rows)
        if (e.DataSet == dataSet && e.Row == row)
            return &e;
    return nullptr;
}

void TVQCustomDataSetView::caretMoved()
{
    if (m_selectionHold == 0 && m_rebuildHold == 0 && !m_syncing)
        SelectAtPosition(textCursor().position());
}

// Selects the row at a text position, moves its dataset there and reports the change. The hold
// taken here stops caret and scroll events from selecting again meanwhile.
void TVQCustomDataSetView::SelectAtPosition(int position)
{
    if (m_rows.empty())
        return;
    --m_selectionHold;
    const RowEntry* hit = &m_rows.back();
    // Rows are stored in text order, so the first End at or past the position wins. With ends at
    // 10, 25 and 40, position 12 gives the second row and 50 the last; a click on a title gives
    // the first row below it.
    for (const RowEntry& e : m_rows)
        if (e.End >= position) {
            hit = &e;
            break;
        }
    const bool changed = hit->DataSet != m_currentDataSet || hit->Row != m_currentRow;
    TDataSet* previousSet = m_currentDataSet;
    const int previousRow = m_currentRow;
    // Updated before the callback, so a handler that calls GetCurrentRow sees the new row.
    m_currentDataSet = hit->DataSet;
    m_currentRow = hit->Row;
    if (m_bandStart != hit->LineStart || m_bandLength != hit->End - hit->LineStart) {
        // The old row is restored first with a margin of four characters on both sides; the new
        // band is painted afterwards and so covers any overlap with a neighbour.
        if (const RowEntry* old = entryOf(previousSet, previousRow))
            paintBand(std::max(old->LineStart - 4, 0), std::max(old->End - old->LineStart + 8, 0), old->BgColor);
        m_bandStart = hit->LineStart;
        m_bandLength = hit->End - hit->LineStart;
        paintBand(m_bandStart, m_bandLength, hasFocus() ? SelBgColor : QColor(208, 208, 208));
    }
    // The placeholder of an empty dataset has no bookmark, so choosing it neither moves the
    // dataset nor calls the handler.
    if (changed && hit->Bookmark && hit->DataSet) {
        m_syncing = true;
        if (hit->DataSet->BookmarkValid(hit->Bookmark))
            hit->DataSet->GotoBookmark(hit->Bookmark);
        m_syncing = false;
        if (OnDataSetRowChange)
            OnDataSetRowChange(hit->DataSet, hit->Bookmark, hit->Row);
    }
    ++m_selectionHold;
}

// Brings the highlight to a dataset's row without moving the dataset; a negative row means its
// current record. For a null or closed dataset it falls back to the last active one, or to no
// selection if none is active.
void TVQCustomDataSetView::SelectCurrent(TDataSet* dataSet, int row)
{
    if (!dataSet || !dataSet->Active()) {
        m_currentRow = -1;
        TDataSet* last = nullptr;
        for (const auto& i : m_infos)
            if (i->DataSet && i->DataSet->Active())
                last = i->DataSet;
        m_currentDataSet = last;
        if (last)
            SelectRecord(last, -1);
        return;
    }
    // Saved and restored rather than cleared, because datasetScrolled and datasetChanged call this
    // with the flag already set.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    m_currentDataSet = dataSet;
    if (row >= 0) {
        m_currentRow = row;
    } else {
        // The current record's position among the rows shown (filters included).
        m_currentRow = std::max(dataSet->RecNo() - 1, 0);
    }
    SelectRecord(dataSet, m_currentRow);
    m_syncing = wasSyncing;
}

// Highlights a known row, or resets the selection when row is negative. Unlike SelectAtPosition it
// calls the row handler even if the row was already current, and it leaves setting the current
// dataset and row to SelectCurrent.
void TVQCustomDataSetView::SelectRecord(TDataSet* dataSet, int row)
{
    const QSignalBlocker blocker(this);
    if (row < 0) {
        setTextCursor(QTextCursor(document()));
        if (const RowEntry* old = entryOf(m_currentDataSet, m_currentRow))
            paintBand(old->LineStart, old->End - old->LineStart, old->BgColor);
        m_currentRow = -1;
        m_bandStart = -1;
        m_bandLength = 0;
        // With no current dataset left, SelectAtPosition sees the first row as a change and
        // therefore moves its dataset and reports it.
        m_currentDataSet = nullptr;
        // During an edit or insert, or with no dataset, nothing is moved and the handler gets null
        // and -1 instead.
        if (dataSet && dataSet->State() != dsEdit && dataSet->State() != dsInsert)
            SelectAtPosition(0);
        else if (OnDataSetRowChange)
            OnDataSetRowChange(nullptr, TBookmark(), -1);
        return;
    }
    const RowEntry* entry = entryOf(dataSet, row);
    if (!entry)
        return;
    QTextCursor c(document());
    c.setPosition(std::min(entry->LineStart, document()->characterCount() - 1));
    setTextCursor(c);
    // The old band is found by its start offset, since SelectCurrent has already overwritten the
    // current row.
    for (const RowEntry& e : m_rows)
        if (e.LineStart == m_bandStart)
            paintBand(e.LineStart, e.End - e.LineStart, e.BgColor);
    m_bandStart = entry->LineStart;
    m_bandLength = entry->End - entry->LineStart;
    paintBand(m_bandStart, m_bandLength, SelBgColor);
    if (!m_syncing && entry->Bookmark && dataSet->BookmarkValid(entry->Bookmark))
        dataSet->GotoBookmark(entry->Bookmark);
    if (OnDataSetRowChange)
        OnDataSetRowChange(dataSet, entry->Bookmark, row);
}

void TVQCustomDataSetView::GetCurrentRow(TDataSet*& dataSet, int& row) const
{
    dataSet = m_currentDataSet;
    row = m_currentRow;
}

// Follows a dataset moved from outside and makes it the current one. Moves made by this view
// arrive with m_syncing set and are ignored.
void TVQCustomDataSetView::datasetScrolled(TDataSet& dataSet)
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (m_selectionHold == 0 && m_rebuildHold == 0)
        SelectCurrent(&dataSet, -1);
    m_syncing = false;
}

// Runs after open, close, post and delete. The row is worked out again from RecNo, since a post or
// delete can shift the row numbers; under a hold, EndUpdate does both steps.
void TVQCustomDataSetView::datasetChanged()
{
    if (m_rebuildHold == 0)
        Rebuild();
    m_syncing = true;
    if (m_selectionHold == 0 && m_rebuildHold == 0)
        SelectCurrent(m_currentDataSet, -1);
    m_syncing = false;
}

// Called on data changes in general, so it returns early unless the filter text or its on/off
// state differs from what was last seen.
void TVQCustomDataSetView::filterMaybeChanged(Info& info)
{
    if (!info.DataSet)
        return;
    const QString filter = info.DataSet->Filter().trimmed().toUpper();
    if (filter == info.LastFilter && info.DataSet->Filtered() == info.LastFiltered)
        return;
    info.LastFilter = filter;
    info.LastFiltered = info.DataSet->Filtered();
    RefreshAll();
}

void TVQCustomDataSetView::RefreshAll()
{
    if (m_rebuildHold == 0)
        Rebuild();
    if (m_selectionHold == 0)
        SelectCurrent(m_currentDataSet, -1);
}

// Scrolls to a dataset's title without changing the selected row; does nothing if the dataset has
// no title in the text.
void TVQCustomDataSetView::ScrollToDataSet(const TDataSet& dataSet)
{
    const int pos = TitlePos(dataSet);
    if (pos < 0)
        return;
    m_syncing = true;
    // Going to the end first makes the view scroll upwards to the title, which then comes to rest
    // at the top edge instead of the bottom.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    QTextCursor at(document());
    at.setPosition(pos);
    setTextCursor(at);
    ensureCursorVisible();
    m_syncing = false;
}

void TVQCustomDataSetView::focusInEvent(QFocusEvent* event)
{
    TRichEditEx::focusInEvent(event);
    // Selected rows turn grey without focus and get the selection colour back here; with no band
    // the length is 0 and paintBand returns.
    paintBand(m_bandStart, m_bandLength, SelBgColor);
}

void TVQCustomDataSetView::focusOutEvent(QFocusEvent* event)
{
    TRichEditEx::focusOutEvent(event);
    paintBand(m_bandStart, m_bandLength, QColor(208, 208, 208));
}

// ---------------------------------------------------------------- the panel

TVQDataSetView::TVQDataSetView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TVQDataSetView"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new TRichEditEx(this);
    m_header->setObjectName(QStringLiteral("DataSetViewHeader"));
    // A click on a link leaves the focus where it was, so the selected row does not turn grey.
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->hide();
    layout->addWidget(m_header);
    m_view = new TVQCustomDataSetView(this);
    layout->addWidget(m_view, 1);
    m_header->OnClick = [this] { linkClicked(); };
}

void TVQDataSetView::AddDataSet(TDataSet& dataSet, const QString& title, const QString& valueOnlyFields,
                                const QString& hiddenFields)
{
    m_view->AddDataSet(dataSet, title, valueOnlyFields, hiddenFields);
    // The header reads the view's rows and title positions, so it comes after the view has
    // registered the dataset.
    RebuildHeader();
}

void TVQDataSetView::EndUpdate()
{
    m_view->EndUpdate();
    RebuildHeader();
}

void TVQDataSetView::SetTitle(const QString& title)
{
    m_view->Title = title;
    RebuildHeader();
}

// Rebuilds the header from the view's rows: a dataset gets one link, in order of first appearance,
// if it has a title in the text. The header is hidden when there is neither a title nor a link.
void TVQDataSetView::RebuildHeader()
{
    // Title centred, then the links of the titled datasets, right-aligned.
    m_header->clear();
    QTextCursor c(m_header->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat titleFormat;
    titleFormat.setFont(m_view->TitleFont);
    c.insertText(m_view->Title, titleFormat);
    QTextCharFormat linkFormat;
    linkFormat.setForeground(QColor(0, 0, 255));
    linkFormat.setFontFamilies({m_view->ParagraphFont.family()});
    bool any = false;
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setRightMargin(10);
    right.setLeftMargin(10);
    std::vector<const TDataSet*> seen;
    for (const auto& row : m_view->Rows()) {
        if (std::find(seen.begin(), seen.end(), row.DataSet) != seen.end())
            continue;
        seen.push_back(row.DataSet);
    }
    for (const TDataSet* ds : seen) {
        if (m_view->TitlePos(*ds) < 0)
            continue;
        if (!any) {
            c.insertBlock(right);
            any = true;
        } else {
            c.insertText(QStringLiteral("  "), linkFormat);
        }
        QTextCharFormat f = linkFormat;
        f.setAnchor(true);
        // The dataset's address serves as the link's key. linkClicked compares it with the
        // datasets of the current rows and does not turn it back into a pointer.
        f.setAnchorHref(QString::number(quintptr(ds)));
        const QString plain = m_view->toPlainText();
        const int pos = m_view->TitlePos(*ds);
        const int close = int(plain.indexOf(QStringLiteral("】"), pos));
        // The link text is cut from between the brackets: for "【Orders】" at 0 the closing one is
        // at 7, so 6 characters are taken from position 1.
        c.insertText(plain.mid(pos + 1, close - pos - 1), f);
    }
    m_header->setVisible(!m_view->Title.isEmpty() || any);
    m_view->setHeaderText(m_header->toPlainText());
    // The header has no scroll bar, so its height follows its content.
    const int height = int(m_header->document()->size().height()) + 4;
    m_header->setFixedHeight(height);
}

// All links blue, the chosen one purple.
void TVQDataSetView::highlightLink(const QString& anchor)
{
    QTextCursor c(m_header->document());
    for (QTextBlock b = m_header->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The blanks between links carry no anchor and keep their format.
            if (!fragment.charFormat().isAnchor())
                continue;
            c.setPosition(fragment.position());
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setForeground(fragment.charFormat().anchorHref() == anchor ? QColor(128, 0, 128) : QColor(0, 0, 255));
            c.mergeCharFormat(f);
        }
}

// Takes the link under the mouse or, failing that, the one at the header's text cursor. Clicks
// elsewhere, and links whose dataset no longer has a row, do nothing.
void TVQDataSetView::linkClicked()
{
    const QString href = m_header->anchorAt(m_header->mapFromGlobal(QCursor::pos()));
    QTextCursor c = m_header->textCursor();
    QString anchor = href;
    if (anchor.isEmpty())
        anchor = c.charFormat().anchorHref();
    if (anchor.isEmpty())
        return;
    for (const auto& row : m_view->Rows())
        if (QString::number(quintptr(row.DataSet)) == anchor) {
            highlightLink(anchor);
            m_view->ScrollToDataSet(*row.DataSet);
            return;
        }
}

} // namespace orvia
