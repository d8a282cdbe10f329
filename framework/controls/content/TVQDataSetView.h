#pragma once
// The records of one or more datasets as read-only rich text: every record
// a numbered paragraph of label and value pairs, each dataset opening with a
// bracketed title, the current record of each dataset painted with a band,
// and moving the caret through the text moving the dataset. A header line
// above shows the view's title and one link per dataset title.
//
// The text is composed from a clone of each dataset, so composing neither
// moves a dataset nor posts a row that is being edited.

#include "framework/controls/content/TRichEditEx.h"
#include "platform/db/DataSet.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TVQCustomDataSetView : public TRichEditEx {
    Q_OBJECT
public:
    explicit TVQCustomDataSetView(QWidget* parent = nullptr);
    ~TVQCustomDataSetView() override;

    QColor SelBgColor = QColor(198, 211, 249);
    QString Title;
    QFont TitleFont, ParagraphFont, RowNoFont, FieldNameFont;
    QColor RowNoColor = QColor(255, 0, 0);
    bool RowNoUse = true;
    QString ShowNotRecord;
    int SpanCount() const { return m_spanCount; }
    void SetSpanCount(int count);

    std::function<void(TDataSet*, TBookmark, int row)> OnDataSetRowChange;
    std::function<void(TDataSet&, QColor& bg, QColor& font)> OnDataSetDrawRow;

    void AddDataSet(TDataSet& dataSet, const QString& title, const QString& valueOnlyFields,
                    const QString& hiddenFields);
    void BeginUpdate();
    void EndUpdate();
    void Rebuild();
    void SelectAtPosition(int position);
    void SelectCurrent(TDataSet* dataSet, int row);
    void SelectRecord(TDataSet* dataSet, int row);
    void GetCurrentRow(TDataSet*& dataSet, int& row) const;
    void RefreshAll();

    // The header line (title and links), built on the first rebuild.
    QString HeaderText() const { return m_headerText; }
    void setHeaderText(const QString& text) { m_headerText = text; }
    // The text range of the band; start -1 without one.
    int BandStart() const { return m_bandStart; }
    int BandLength() const { return m_bandLength; }
    // The row entry of a text position: its dataset and row; null without rows.
    struct RowEntry {
        TDataSet* DataSet = nullptr;
        int Row = 0;
        TBookmark Bookmark;
        int LineStart = 0, NoLen = 0, ContentStart = 0, End = 0;
        QColor BgColor = Qt::white;
        QColor FontColor;
    };
    const std::vector<RowEntry>& Rows() const { return m_rows; }
    // Where each dataset's title stands in the text (-1 none), by registration.
    int TitlePos(const TDataSet& dataSet) const;
    void ScrollToDataSet(const TDataSet& dataSet);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Info;
    void caretMoved();
    void applyFormatting(const std::vector<std::pair<int, int>>& labels);
    void paintBand(int start, int length, const QColor& color);
    const RowEntry* entryOf(TDataSet* dataSet, int row) const;
    Info* infoOf(const TDataSet* dataSet) const;
    void datasetScrolled(TDataSet& dataSet);
    void datasetChanged();
    void filterMaybeChanged(Info& info);

    std::vector<std::unique_ptr<Info>> m_infos;
    std::vector<RowEntry> m_rows;
    TDataSet* m_currentDataSet = nullptr;
    int m_currentRow = -1;
    int m_bandStart = -1, m_bandLength = 0;
    int m_spanCount = 1;
    int m_selectionHold = 0, m_rebuildHold = 0;
    bool m_syncing = false;
    bool m_painting = false;
    QString m_headerText;
};

// The panel module forms place: the header line above the text view.
class TVQDataSetView : public QWidget {
    Q_OBJECT
public:
    explicit TVQDataSetView(QWidget* parent = nullptr);
    TVQCustomDataSetView* view() const { return m_view; }
    TRichEditEx* header() const { return m_header; }
    void AddDataSet(TDataSet& dataSet, const QString& title = {}, const QString& valueOnlyFields = {},
                    const QString& hiddenFields = {});
    void BeginUpdate() { m_view->BeginUpdate(); }
    void EndUpdate();
    void SelectRow(TDataSet* dataSet, int row) { m_view->SelectCurrent(dataSet, row); }
    void GetCurrentRow(TDataSet*& dataSet, int& row) const { m_view->GetCurrentRow(dataSet, row); }
    void SetTitle(const QString& title);
    void RebuildHeader();

private:
    void linkClicked();
    void highlightLink(const QString& anchor);
    TRichEditEx* m_header;
    TVQCustomDataSetView* m_view;
};

} // namespace orvia
