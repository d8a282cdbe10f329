#pragma once
// What the picture menu draws, read from the account set: one page per system
// that has sub-systems (and the top page "0"), one button per system on the
// page of its parent, at its stored place (TAS079: standard and custom
// positions, its own picture), the product's pictures (TAS102), the objects
// behind the buttons, and the relation lines between systems whose bills are
// made from each other's (TAS093). Writes the places back.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvia {

class TADOConnection;

// Link types of a button. A system's button leads to its page (2) or offers
// its objects (6); a button of its own (a TAS079 row that is no system) offers
// the objects of the bill kinds in its list (1), raises the window's system
// (3, 7; a 7 is never shown as a page), a document (4), or only shows its
// note on pointing (5).
enum TLinkType {
    ltObjects = 1,
    ltPage = 2,
    ltSystem = 3,
    ltDocument = 4,
    ltNote = 5,
    ltSystemObjects = 6,
    ltClosedSystem = 7
};

struct TButtonStruct {
    QString NodeNo;   // the system's number; a return button "-" + its page
    QString NodeName;
    QString ParentNo; // the page it lies on
    int LinkType = ltSystemObjects;
    QString LinkObjectList; // the page it leads to, or the systems whose objects it offers
    QPoint StoredPosition;  // PositionNo
    QPoint Position;        // where it stands now
    QImage Picture;         // none: the caption is drawn in a frame
    bool IfListLable = true;
    bool ReturnMark = false;
    bool LayoutFlag = false; // it has a layout row of its own
    bool Usable = true;      // the operator may open something behind it
    bool Visible = true;     // a hidden button is neither drawn nor hit
    QString LableFont;       // the caption's font (see ParseFont)
    QSize Size;
    QRect Rect() const { return {Position, Size}; }
    QRect HitRect() const { return {Position, Size + QSize(1, 1)}; }
    QPoint Centre() const { return Rect().center(); }
};

struct TMenuNodeStruct {
    QString NodeNo;
    QString NodeName;
    QString ParentNo;
    QString TitleFont;
    std::vector<TButtonStruct> Buttons;
    TButtonStruct* Button(const QString& no);
};

// Bills of `ToButton`'s system are made from bills of `FromButton`'s.
// Routes: 0 free (through the turn points), 1 straight, 2 one bend
// horizontal first, 3 one bend vertical first, 4 two bends horizontal,
// 5 two bends vertical.
struct TRelationLine {
    QString Name; // the start button's number, "_" and the operation
    QString FromButton;
    QString ToButton;
    int Style = 1;
    bool Shown = true;
    QList<QPoint> TurnPoints;
    // The points the line runs through between the centres of its ends.
    QPolygon Route(const QRect& from, const QRect& to) const;
};

struct TPictureMenuObject {
    int ObjectNo = 0;
    QString Code;
    QString Name;
    QString NoPath;
};

class TPictureMenuData {
public:
    static constexpr int PageWidth = 790;
    static constexpr int PageHeight = 420;
    static inline const QString RootPage = QStringLiteral("0");

    // `systems` is the product's condition on "SysNo"; `prdNo` picks the
    // product's pictures (empty: the first there are). With `customPositions`
    // the buttons stand at their custom places. Raises the data layer's error.
    void Load(TADOConnection& connection, const QString& systems, const QString& prdNo, const QString& rootTitle,
              bool customPositions, const std::function<bool(int objectNo)>& usable);

    std::vector<TMenuNodeStruct> Pages;
    std::vector<TRelationLine> Lines;
    std::vector<TPictureMenuObject> Objects;

    TMenuNodeStruct* Page(const QString& no);
    // The page and button of a button number (searching the pages from the last).
    TButtonStruct* FindButton(const QString& no, TMenuNodeStruct** page = nullptr);
    // The objects a button offers: those under the systems of its list, in
    // menu order (6), or those of the bill kinds of its list, in its order
    // and whatever their case (1).
    std::vector<TPictureMenuObject> ObjectsOf(const TButtonStruct& button) const;
    // Whether a page is refused: the button of that number is a closed system
    // (7), or nothing lies on it.
    bool IsNodeClosed(const QString& no);

    // Writes where the buttons stand: as custom places (clearing the product's
    // custom places first) or as the standard places. One transaction.
    void SavePositions(TADOConnection& connection, const QString& systems, bool custom) const;

    // The layout of a page's lines as stored with every button of the page
    // that has lines (TAS079.LineLayOut, or CustomLineLayOut), and applied
    // back to the lines it names.
    QString LineLayout(const QString& pageNo) const;
    void ApplyLineLayout(const QString& xml, bool standardHides);
    // Writes the page's line layout to its buttons with lines (one transaction).
    void SaveLineLayout(TADOConnection& connection, const QString& pageNo, bool custom) const;

    // The switch "GraphiMenuSysRela": relation lines in the custom layout, and line tools.
    static bool RelatesSystems(TADOConnection& connection);

    static QPoint ParsePosition(const QString& text, bool* ok = nullptr);
    // A font as stored for a caption or a title: "Size=12;Color=255;Name=宋体;
    // Style=[fsBold]" (";" and "=" read as commas, then key and value pairs;
    // the colour is the stored one, red in the low byte). Unknown keys are
    // passed over; what is not named stays as in `base`.
    struct TStoredFont {
        QFont font;
        QColor colour;
    };
    static TStoredFont ParseFont(const QString& text, const QFont& base, const QColor& colour);
    static QString PositionText(const QPoint& p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }
    static QSize DefaultButtonSize() { return {128, 48}; }
};

} // namespace orvia
