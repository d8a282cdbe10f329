#pragma once
// The picture menu: the product's menu as drawn pages of 790 × 420 with a
// title and picture buttons at their stored places, joined by relation lines.
// A button leads to its sub-page or offers the objects of its system; one
// behind which the operator may open nothing is drawn grey and does nothing.
// In edit mode the buttons are dragged (their lines follow), snap to a grid
// of ten pixels, and the places are saved as custom or standard places.

#include "app/desktop/TPictureMenuData.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

class QMenu;

namespace orvia {

class TADOConnection;

class TPictrueMenu : public QWidget {
    Q_OBJECT
public:
    explicit TPictrueMenu(QWidget* parent = nullptr);

    static constexpr int GridStep = 10;

    // Where the menu reads from: the connection, the product's condition on
    // "SysNo", its number (for its pictures) and the top page's title.
    void SetSource(TADOConnection* connection, const QString& systems, const QString& prdNo, const QString& title);
    std::function<bool(int objectNo)> IsUsable;
    bool IfShowCustomPos = true;
    bool LineVisible = false;

    // Reads everything again and shows the page that was shown (or the top page).
    void Reload();
    bool HasNodes() const { return !m_data.Pages.empty(); }
    // Shows a page; a page holding only its return button gives way to its
    // parent, and a refused one (IsNodeClosed) leaves the shown page.
    void ShowNode(const QString& nodeNo);
    bool IsNodeClosed(const QString& nodeNo) { return m_data.IsNodeClosed(nodeNo); }
    // The shown page, or the button chosen on it; and its caption.
    QString CurrNodeNo() const { return m_selected.isEmpty() ? m_current : m_selected; }
    QString Caption() const;
    // The shown page alone.
    QString GetCurrentNodeNo() const { return m_current; }
    QString GetCurrentParentNo() const;
    TPictureMenuData& Data() { return m_data; }
    TMenuNodeStruct* CurrentPage() { return m_data.Page(m_current); }

    void SetEditMode(bool on);
    bool EditMode() const { return m_adjust; }
    // Every button of the shown page back to its standard place.
    void ResetPositions();
    void SaveCustomPositions();
    void SavePositions();
    void SetRedLinesHidden(bool hidden);
    // The line under a point of the page (within 4 pixels), or none.
    TRelationLine* LineAt(const QPoint& pagePoint);
    // In edit mode a press off the buttons selects the line under it.
    void SelectLine(const QString& name);
    TRelationLine* SelectedLine();
    // The selected line, with every other line between its two buttons:
    // shown or hidden, and routed by a style from 1 to 5.
    bool SelectedLineVisible();
    void SetSelectedLineVisible(bool visible);
    void SetSelectedLineStyle(int style);

    // The lines of the shown page with their ends (the two buttons' centres).
    std::vector<std::pair<TRelationLine, QLine>> PageLines();
    QRect ButtonRect(const QString& buttonNo);
    // Runs a button as a click does.
    void ExecuteButton(const QString& buttonNo);
    // The object menu of a button (its objects; those he may not open
    // disabled), with "查看权限" for them below a line.
    QMenu* BuildObjectMenu(const TButtonStruct& button);
    // Pointing at a button that offers objects pops its menu up below it
    // (above, near the screen's foot); the menu closes once the pointer has
    // left both the button and the menu.
    void PopupObjectMenu(const TButtonStruct& button);
    QMenu* ObjectMenu() const { return m_objectMenu; }
    // Where the object menu of a button of that page rectangle (on the
    // screen) and that size stands on a screen of that area.
    static QPoint ObjectMenuPlace(const QRect& button, const QSize& menu, const QRect& screen);
    // "查看权限": the operator's rights on the objects of a menu.
    std::function<void(const QList<int>& objectNos)> OnShowRights;
    QImage CurBitmap() const;
    // The top page of a product's picture menu, drawn off the screen (the
    // preview a menu suite keeps).
    static QImage PaintProductMenu(TADOConnection& connection, const QString& prdNo);

    // An object was chosen (its number and bill kind).
    std::function<void(int objectNo, const QString& code)> OnLinkBill;
    // A system button of the top page was clicked (its number and caption).
    std::function<void(const QString& buttonNo, const QString& caption)> OnLinkSystem;
    // A document button was clicked (its number and the document it names).
    std::function<void(const QString& buttonNo, const QString& docKind)> OnLinkDoc;
    // Before an object menu shows: the handler may disable its entries.
    std::function<void(QMenu* menu)> OnBeforeVisMenu;
    std::function<void(const QString& nodeNo, const QString& name)> OnNodeChange;

    QSize sizeHint() const override { return {TPictureMenuData::PageWidth, TPictureMenuData::PageHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TButtonStruct* buttonAt(const QPoint& p);
    QPoint toPage(const QPoint& p) const;
    void drawButton(QPainter& painter, const TButtonStruct& b, bool hovered) const;
    void selectButton(const TButtonStruct& b);

    TADOConnection* m_connection = nullptr;
    QString m_systems, m_prdNo, m_title;
    TPictureMenuData m_data;
    QString m_current;
    QString m_selected, m_selectedCaption; // a button chosen on the shown page
    QString m_hover;
    QString m_dragged;
    QString m_selectedLine;
    QPoint m_lastPoint;
    bool m_adjust = false;
    bool m_redHidden = false;
    QMenu* m_objectMenu = nullptr;
    QRect m_menuButton; // the button of the shown object menu, on the screen
    QTimer m_watch;     // closes the object menu the pointer has left
    QTimer m_hint;      // the hint of a button that leads to a page or holds a note
    QPoint m_hintAt;
};

} // namespace orvia
