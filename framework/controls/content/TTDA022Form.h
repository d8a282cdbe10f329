#pragma once
// The records of a query as pages of cards instead of grid rows: rows ×
// columns of cards, each with a title and a detail text that the host
// supplies, page navigation below, and the layout dialog "布局设计" (rows,
// columns, row height, spacing, background colour) whose values are kept per
// operator and view type in TDA022; the colour is shared by all view types
// of an operator.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;

namespace orvia {

class TADOConnection;

// A memo of a card: its row, column, key and kind (0 title, 1 detail).
class TMemoEX : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemoEX(QWidget* parent = nullptr);
    int Row = 0, Col = 0, Kind = 0;
    QString Key;
    std::function<void(TMemoEX*)> OnClick, OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The five values of a stored layout.
struct TCardLayout {
    int Rows = 10;
    int Cols = 1;
    int RowLines = 6;
    double Spacing = 0.5;
    int BackColor = 220 + 226 * 256 + 241 * 65536; // a colour value: red + green × 256 + blue × 65536
    // "10/1/6/0.5/c/": each value falls back to its default when it does not parse.
    static TCardLayout parse(const QString& typeMessage);
    QString text() const;
    QColor color() const;
    static int colorValue(const QColor& color);
};

// The highlight of a card on the background colour.
QColor cardHighlightColor(const QColor& background);

class TTDA022Form : public TForm {
    Q_OBJECT
public:
    explicit TTDA022Form(QWidget* parent = nullptr);
    ~TTDA022Form() override;

    TADOConnection* Connection = nullptr;
    QString TypeNo, UserNo;
    int PagingMode = 0;
    // Mode 0: the open data set paged through; mode 1 fetches each page into its own.
    TDataSet* DisplayDataSet = nullptr;
    QString PageSQL, KeyField, SortField;
    bool KeepPage = false;
    QString CurrentKey;
    std::optional<QColor> TitleColor;
    std::optional<QFont> TitleFont;
    QMenu* CardMenu = nullptr;
    std::function<void(QString&)> OnGetTitleText, OnGetDetailText;
    std::function<void(TMemoEX*)> OnCardClick, OnCardDblClick;

    TCardLayout Layout;
    int LineHeight() const;
    int CardWidth = 0;
    int PageSize = 0, PageCount = 0, PageNo = 0, RecordTotal = 0;

    void LoadPages(bool keepPage);
    void RefreshCards(bool reloadStyle);
    void LoadStyle();
    virtual void BuildCards();
    virtual void ShowCard(const QString& key);
    virtual void ShowLayoutDialog();
    // The layout dialog: shows it modally and stores the values on OK.
    void SetForm();
    bool ValidateLayout();
    void SaveLayout();
    void CardClick(TMemoEX* memo);
    void CardDblClick(TMemoEX* memo);

    QWidget* panelBase() const { return m_panelBase; }
    QWidget* layoutDialog() const { return m_dialog; }
    QAction* action(const char* name) const;
    // The card panels in page order.
    QList<QFrame*> cards() const;
    TDataSet* pageData() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCard(TMemoEX* memo);
    void FetchPage(int page);
    void ShowPageInfo();
    void PanelBaseResize();
    void HighlightCard(QFrame* card);
    void goToPage(int page);
    void updateActions();
    void layoutEdited(QLineEdit* edit);
    void buildSetPanel();

    QScrollArea* m_scroll = nullptr;
    QWidget* m_panelBase = nullptr;
    QWidget* m_navigator = nullptr;
    QLabel *m_labelNum = nullptr, *m_labelTotal = nullptr, *m_labelPage = nullptr;
    QAction *m_first = nullptr, *m_prior = nullptr, *m_next = nullptr, *m_last = nullptr, *m_setForm = nullptr;
    QMenu* m_popup = nullptr;
    QWidget* m_setPanel = nullptr;
    QLineEdit *m_rowEdit = nullptr, *m_colEdit = nullptr, *m_heightEdit = nullptr, *m_spacingEdit = nullptr;
    QFrame* m_colorPanel = nullptr;
    QWidget* m_dialog = nullptr;
    std::unique_ptr<TDataSet> m_page;
    bool m_resizing = false;
};

} // namespace orvia
