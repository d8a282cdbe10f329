#pragma once
// The base of the program's drop-down combos: a line edit with a drop button
// and a popup panel holding the list and a bar with "新增", "查询" and
// "刷新". The panel never takes the focus: the edit keeps the keyboard and
// passes navigation keys to the list.
//
// Items are plain texts or "first<TAB>second". With MapList the first part is
// shown and the second is the stored value; without it a row shows the second
// part when it is not empty, else the first.

#include <QAbstractListModel>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStringList>
#include <functional>

class QToolButton;

namespace orvia {

class TPopupCombo;

// The rows of the popup list: the combo's items, each shown by the combo's
// rule when it is painted. Setting the items copies no text and makes no row
// object, so a list of 100,000 items opens and narrows at once.
class TPopupRows : public QAbstractListModel {
public:
    explicit TPopupRows(const TPopupCombo* combo, QObject* parent) : QAbstractListModel(parent), m_combo(combo) {}
    void setItems(const QStringList& items);
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TPopupCombo* m_combo;
    QStringList m_items;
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

class TPopupCombo : public QLineEdit {
    Q_OBJECT
public:
    enum class TComboStyle { csDropDown, csSimple, csDropDownList };

    explicit TPopupCombo(QWidget* parent = nullptr);
    ~TPopupCombo() override;

    TComboStyle Style() const { return m_style; }
    void setStyle(TComboStyle style);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);
    bool MapList() const { return m_mapList; }
    void setMapList(bool on) { m_mapList = on; }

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

    void DropDown();
    void CloseUp(bool accept);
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
    void focusOutEvent(QFocusEvent* event) override;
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
    QPointer<TPopupPanel> m_panel;
};

} // namespace orvia
