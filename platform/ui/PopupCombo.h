#pragma once
// The base of the program's drop-down combos: a line edit with a drop button
// and a popup panel holding the list and a bar with "新增", "查询" and
// "刷新". The panel never takes the focus: the edit keeps the keyboard and
// passes navigation keys to the list.
//
// Items are plain texts or "first<TAB>second". With MapList the first part is
// shown and the second is the stored value; without it a row shows the second
// part when it is not empty, else the first.
//
// A history of the texts entered (HistoryList) joins the rows: with its
// most-recently-used mode the recent texts stand on top, newest first, above
// a line; otherwise the texts the items lack follow them. Entered texts are
// kept for the user under the history's key.

#include <QAbstractListModel>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStringList>
#include <functional>

class QPainter;
class QToolButton;

namespace orvia {

class TPopupCombo;

// The rows of the popup list: history texts on top, the combo's items, each
// shown by the combo's rule when it is painted, and history texts merged in
// below. Setting the items copies no text and makes no row object, so a list
// of 100,000 items opens and narrows at once.
class TPopupRows : public QAbstractListModel {
public:
    explicit TPopupRows(const TPopupCombo* combo, QObject* parent) : QAbstractListModel(parent), m_combo(combo) {}
    void setItems(const QStringList& items) { setRows({}, items, {}); }
    void setRows(const QStringList& top, const QStringList& items, const QStringList& bottom);
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_top.size() + m_items.size() + m_bottom.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    // The history rows on top.
    int topCount() const { return int(m_top.size()); }
    // The item a row shows, -1 for a history row.
    int itemOfRow(int row) const;
    int rowOfItem(int item) const { return item < 0 || item >= m_items.size() ? -1 : item + topCount(); }

private:
    const TPopupCombo* m_combo;
    QStringList m_top, m_items, m_bottom;
};

// The popup's list view, with the row-number operations the combos use.
class TPopupList : public QListView {
    Q_OBJECT
public:
    explicit TPopupList(const TPopupCombo* combo, QWidget* parent);
    TPopupRows* rows() const { return m_rows; }
    int count() const { return m_rows->rowCount(); }
    int currentRow() const;
    void setCurrentRow(int row);
    // The shown text of a row.
    QString rowText(int row) const;
    QRect visualItemRect(int row) const;

private:
    TPopupRows* m_rows;
};

class TPopupPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPopupPanel(TPopupCombo* combo);
    TPopupList* list() const { return m_list; }
    QWidget* bar() const { return m_bar; }
    QToolButton* newButton() const { return m_new; }
    QToolButton* queryButton() const { return m_query; }
    QToolButton* refreshButton() const { return m_refresh; }

private:
    TPopupList* m_list;
    QWidget* m_bar;
    QToolButton* m_new;
    QToolButton* m_query;
    QToolButton* m_refresh;
};

// The texts entered into a combo, oldest first. Kept for the user under
// "\Software\Karvo\History\" + Key (not kept while Key is empty).
struct THistoryList {
    bool Enabled = false;
    // The recent texts stand on top of the rows, newest first.
    bool MRUEnabled = false;
    // The most recent texts shown on top (0: all).
    int MRUMaxSize = 10;
    QStringList Texts;
    QString Key;
    void Load();
    void Save() const;
};

class TPopupCombo : public QLineEdit {
    Q_OBJECT
public:
    // The owner-draw styles draw rows and the edit's text through OnDrawItem
    // and take no typed text.
    enum class TComboStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

    explicit TPopupCombo(QWidget* parent = nullptr);
    ~TPopupCombo() override;

    TComboStyle Style() const { return m_style; }
    void setStyle(TComboStyle style);

    bool IsOwnerDrawStyle() const
    {
        return m_style == TComboStyle::csOwnerDrawFixed || m_style == TComboStyle::csOwnerDrawVariable;
    }
    // Neither free text nor owner-drawn.
    bool AllowsFreeText() const { return m_style == TComboStyle::csDropDown || m_style == TComboStyle::csSimple; }

    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);
    bool MapList() const { return m_mapList; }
    void setMapList(bool on) { m_mapList = on; }

    // Each row in two columns: its text, and the other part of its item.
    bool TwoColumnDisplay = false;
    // The first column's width; 0: half the list's.
    int Column1Width = 0;

    int DropDownCount() const { return m_dropDownCount; }
    void setDropDownCount(int count) { m_dropDownCount = std::max(1, count); }
    int DropDownWidth() const { return m_dropDownWidth; }
    void setDropDownWidth(int width) { m_dropDownWidth = width; }

    // The items stay sorted (ignoring case) as they are set.
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    // The height of a list row; 0: the text height of "A" and 2.
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height) { m_itemHeight = std::max(0, height); }
    int rowHeight() const;
    // A character key with the list closed opens it (not Backspace, Delete or Alt keys).
    bool AutoDropDown = false;
    // Typed text is completed from the first row beginning with it; the
    // completed part stays selected. A list-only combo refuses a key that
    // begins no row.
    bool ShowMatchText = false;
    // Delete and Backspace may clear a list-only choice (with ShowMatchText:
    // when the whole text is selected).
    bool AllowClearKey = false;

    bool ShowNewItem = true;
    bool ShowQueryItem = true;
    bool ShowRefreshItem = true;
    // The panel is never shown (OnDropDown still fires).
    bool DisableDropDownList = false;

    THistoryList& HistoryList() { return m_history; }
    // Takes the history's kept texts (after its Key was set).
    void LoadHistory();
    // Trimmed of blanks and tabs; an empty text is ignored, a new one may be
    // refused by OnAddHistoryItem; with `move` the text goes (again) to the end.
    void AddHistoryItem(const QString& text, bool move);
    void ClearHistory();
    // Also from the history with `alsoHistory`.
    void RemoveItem(const QString& text, bool alsoHistory);
    std::function<void(const QString& value, bool& accept)> OnAddHistoryItem;

    // Owner-draw styles: draws item `index` (of Items) in `rect`; the row's
    // background is already painted. Also draws the edit's text (the kept item).
    std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)> OnDrawItem;
    // csOwnerDrawVariable: the height of item `index`'s row.
    std::function<void(int index, int& height)> OnMeasureItem;
    // Owner-draw styles gather typed characters into one search while they
    // follow each other within this many milliseconds.
    static constexpr int SearchPause = 1500;
    // The clock of that search (milliseconds); tests may replace it.
    std::function<qint64()> Clock;

    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);

    // The stored value of the shown text, and showing the item of a value.
    QString Value() const;
    void setValue(const QString& value);
    QString DisplayToValue(const QString& text) const;
    QString ValueToDisplay(const QString& value) const;
    // The text a list row shows for an item.
    QString rowText(const QString& item) const;
    int FindItem(const QString& text) const;

    virtual void DropDown();
    virtual void CloseUp(bool accept);
    bool isDroppedDown() const;
    TPopupPanel* panel() const { return m_panel; }

    std::function<void()> OnDropDown;
    std::function<void(bool select)> OnCloseUp;
    std::function<void()> OnNewButtonClick;
    std::function<void()> OnQueryButtonClick;
    std::function<void()> OnRefurbishButtonClick;

Q_SIGNALS:
    // The user chose another item from the list (typed free text is told by
    // textEdited and editingFinished, as in any line edit).
    void valueChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRows();
    void ensureRows();
    void moveSelection(int delta);
    void selectByTyping(const QString& typed);
    // ShowMatchText's completion of a typed key; true when the key was taken.
    bool completeTyping(QKeyEvent* event);
    // Delete and Backspace in a list-only combo; true when the key was taken.
    bool clearKey(QKeyEvent* event);
    void choose(int index);
    bool insideGrid() const;
    // The list's own search of a typed key while it is open; true when it took the key.
    bool listSearch(QKeyEvent* event);
    // The first row equal to the text, ignoring case (history rows included).
    int findRow(const QString& text) const;
    void addEnteredText();

    TComboStyle m_style = TComboStyle::csDropDown;
    QStringList m_items;
    bool m_mapList = false;
    bool m_sorted = false;
    int m_itemHeight = 0;
    int m_dropDownCount = 8;
    int m_dropDownWidth = 0;
    int m_itemIndex = -1;
    QString m_textAtOpen;
    bool m_rowsStale = true;
    bool m_autoDropping = false;
    bool m_modified = false;
    THistoryList m_history;
    QString m_searchText;
    qint64 m_lastSearchKey = 0;
    QPointer<TPopupPanel> m_panel;
};

} // namespace orvia
