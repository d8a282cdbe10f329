/*
 * Reads the picture menu from the database into Pages, Lines and Objects, and writes moved buttons
 * and line layouts back. Load must run first: it settles which page each button stands on, builds
 * the buttons, then derives the relation lines from them. The lookups and both save methods work
 * on those three lists afterwards. Line layouts travel as XML that LineLayout writes and
 * ApplyLineLayout reads, and places as "x,y" text.
 */
#include "app/desktop/TPictureMenuData.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TBatchOpenObject.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QDomDocument>
#include <QHash>
#include <QSet>

namespace orvia {

namespace {

// Trimmed because many of these values serve as keys, and padding from the database would stop
// them from matching.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// Empty bytes also give a null image, which the callers test for to fall back on the general
// picture or a default size.
QImage picture(TDataSet& ds, const char* field)
{
    const QByteArray bytes = ds.FieldByName(QString::fromLatin1(field)).AsBytes();
    QImage image;
    if (!bytes.isEmpty()) image.loadFromData(bytes); // a picture that does not decode is no picture
    return image;
}

// A button's place when it has none stored: three to a row across the page.
QPoint defaultPosition(int index) { return {110 + (index % 3) * 220, 150 + (index / 3) * 90}; }

} // namespace

// The result points into Buttons, so a later change to that list may leave it dangling. An unknown
// number gives null.
TButtonStruct* TMenuNodeStruct::Button(const QString& no)
{
    for (TButtonStruct& b : Buttons)
        if (b.NodeNo == no) return &b;
    return nullptr;
}

// Null means that nothing lies under that number, which IsNodeClosed relies on. The pointer holds
// as long as Pages is not changed.
TMenuNodeStruct* TPictureMenuData::Page(const QString& no)
{
    for (TMenuNodeStruct& p : Pages)
        if (p.NodeNo == no) return &p;
    return nullptr;
}

// Searches from the last page back, so of two buttons with one number the one on the later page is
// found. *page is written on success and otherwise keeps the caller's value.
TButtonStruct* TPictureMenuData::FindButton(const QString& no, TMenuNodeStruct** page)
{
    for (auto it = Pages.rbegin(); it != Pages.rend(); ++it)
        if (TButtonStruct* b = it->Button(no)) {
            if (page) *page = &*it;
            return b;
        }
    return nullptr;
}

// " 120, 80 " gives (120,80). "120" and "1,2,3" give (0,0), and "120,x" gives (120,0), each with
// ok false, so the point means something only together with ok. ok itself may be null.
QPoint TPictureMenuData::ParsePosition(const QString& text, bool* ok)
{
    const QStringList parts = text.split(u',');
    bool okX = false, okY = false;
    const QPoint p = parts.size() == 2 ? QPoint(parts[0].trimmed().toInt(&okX), parts[1].trimmed().toInt(&okY)) : QPoint();
    if (ok) *ok = okX && okY;
    return p;
}

// Any switch value other than "1" counts as off. Load then leaves the custom layout without
// relation lines.
bool TPictureMenuData::RelatesSystems(TADOConnection& connection)
{
    return GetSysSwitchDef(QStringLiteral("GraphiMenuSysRela"), &connection) == u"1";
}

// LinkObjectList is read in two ways: for ltObjects as kind codes, for ltSystemObjects as system
// numbers. Other link types give an empty result.
std::vector<TPictureMenuObject> TPictureMenuData::ObjectsOf(const TButtonStruct& button) const
{
    std::vector<TPictureMenuObject> out;
    QSet<int> seen;
    const QStringList list = button.LinkObjectList.split(u',', Qt::SkipEmptyParts);
    // The result follows the order of the button's own list, with one object for each code. A code
    // listed twice takes the next object of that kind, if there is one, since the first is already
    // in seen.
    if (button.LinkType == ltObjects) {
        for (const QString& item : list) {
            const QString kind = item.trimmed();
            if (kind.isEmpty()) continue;
            for (const TPictureMenuObject& o : Objects)
                if (o.Code.compare(kind, Qt::CaseInsensitive) == 0 && !seen.contains(o.ObjectNo)) {
                    seen.insert(o.ObjectNo);
                    out.push_back(o);
                    break;
                }
        }
        return out;
    }
    if (button.LinkType != ltSystemObjects) return out;
    // Here the order is that of Objects. The slashes keep numbers whole: "/12/" is found in
    // "/1/12/" but not in "/1/120/". Objects of deeper systems match too, and seen stops one that
    // lies under two listed systems from coming twice.
    for (const TPictureMenuObject& o : Objects)
        for (const QString& s : list)
            if (o.NoPath.contains(u'/' + s.trimmed() + u'/') && !seen.contains(o.ObjectNo)) {
                seen.insert(o.ObjectNo);
                out.push_back(o);
            }
    return out;
}

// A number without a page counts as closed as well, so this is true for a system with nothing
// below it and for an unknown number.
bool TPictureMenuData::IsNodeClosed(const QString& no)
{
    const TButtonStruct* b = FindButton(no);
    if (b && b->LinkType == ltClosedSystem) return true;
    return !Page(no);
}

// Keys that are absent or do not parse leave the values of base and colour as they are. Style can
// only switch effects on, so a bold base stays bold.
TPictureMenuData::TStoredFont TPictureMenuData::ParseFont(const QString& text, const QFont& base, const QColor& colour)
{
    TStoredFont out{base, colour};
    QString list = text;
    // Both separators become commas, so the text reads as key and value in turn:
    // "Name=Arial;Size=12" becomes Name, Arial, Size, 12.
    list.replace(u';', u',').replace(u'=', u',');
    const QStringList items = list.split(u',');
    for (int i = 0; i + 1 < items.size(); i += 2) {
        const QString key = items[i].trimmed(), value = items[i + 1].trimmed();
        bool ok = false;
        if (key.compare(u"Size", Qt::CaseInsensitive) == 0) {
            const int size = value.toInt(&ok);
            if (ok && size > 0) out.font.setPointSize(size);
        } else if (key.compare(u"Color", Qt::CaseInsensitive) == 0) {
            // The low byte is red and the third is blue: 255 gives pure red, 16711680 pure blue.
            // Negative numbers are passed over and keep the given colour.
            const qlonglong c = value.toLongLong(&ok);
            if (ok && c >= 0) out.colour = QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
        } else if (key.compare(u"Name", Qt::CaseInsensitive) == 0) {
            if (!value.isEmpty()) out.font.setFamily(value);
        } else if (key.compare(u"Style", Qt::CaseInsensitive) == 0) {
            // The style is a set ("[fsBold,fsItalic]") whose commas split it:
            // what follows up to the next key belongs to it too.
            QString style = value;
            // i moves along with j to keep the pairs in step. For Style, [fsBold, fsItalic], Name,
            // Arial it ends one further on, so the next round starts at Name and not at fsItalic].
            for (int j = i + 2; j < items.size() && items[j].trimmed().startsWith(u"fs"); ++j, ++i) style += u',' + items[j];
            if (style.contains(u"fsBold")) out.font.setBold(true);
            if (style.contains(u"fsItalic")) out.font.setItalic(true);
            if (style.contains(u"fsUnderline")) out.font.setUnderline(true);
            if (style.contains(u"fsStrikeOut")) out.font.setStrikeOut(true);
        }
    }
    return out;
}

void TPictureMenuData::Load(TADOConnection& connection, const QString& systems, const QString& prdNo, const QString& rootTitle,
                            bool customPositions, const std::function<bool(int)>& usable)
{
    // Emptied before the queries, so a load that fails on the way does not leave the old menu
    // behind.
    Pages.clear();
    Lines.clear();
    Objects.clear();
    TADODataSet sys, buttons, products, objects, relations;
    for (TADODataSet* ds : {&sys, &buttons, &products, &objects, &relations}) ds->SetConnection(&connection);
    // systems is a condition in SQL, not a list. The parentheses keep an OR inside it from
    // overriding the other tests, and an empty string would break the statement. Its columns must
    // exist in VAS030_01 as well, since the objects query takes the same text.
    sys.SetCommandText(QStringLiteral("SELECT SysNo, SysName, ParentSysNo, NoPath FROM TAF201 WHERE StopUseState = 1 AND "
                                      "IfDisplayInMenu = 1 AND (%1) ORDER BY ListSn")
                           .arg(systems));
    buttons.SetCommandText(QStringLiteral("SELECT ID, SysNo, PositionNo, CustomPosition, IfListLable, ButtonPicture, LineLayOut, "
                                          "CustomLineLayOut, ButtonType, ParentNo, NodeName, LinkType, LinkObjectList, LableFont, "
                                          "TitleFont, Visible, IfUnderlingIn FROM TAS079 ORDER BY ID"));
    // Without a product number the row with the lowest ID lends its pictures, as only the first
    // row is read below.
    products.SetCommandText(prdNo.isEmpty() ? QStringLiteral("SELECT CurrencyButtonPicture, ReturnPicture FROM TAS102 ORDER BY ID")
                                            : QStringLiteral("SELECT CurrencyButtonPicture, ReturnPicture FROM TAS102 WHERE PrdNo = %1")
                                                  .arg(sql::quotedLiteral(prdNo)));
    objects.SetCommandText(QStringLiteral("SELECT ObjectNo, BlKindNo, ObjectName, NoPath FROM VAS030_01 WHERE StopUseState = 1 AND "
                                          "TAF201StopUseState = 1 AND IfDisplayInMenu = 1 AND (%1) ORDER BY ListSn")
                               .arg(systems));
    // Comparing the paths drops relations between objects of the same system. A side the join did
    // not find has a null path, and such a row drops out too.
    relations.SetCommandText(QStringLiteral("SELECT DISTINCT TAS093.HandleNo, T1.SysNo, T2.SysNo AS ParentSysNo FROM TAS093 "
                                            "LEFT JOIN VAS030_01 T1 ON TAS093.ObjectNo = T1.ObjectNo "
                                            "LEFT JOIN VAS030_01 T2 ON TAS093.ParentBlNo = T2.ObjectNo "
                                            "WHERE TAS093.ObjectNo <> TAS093.ParentBlNo AND TAS093.ParentBlNo IS NOT NULL "
                                            "AND T1.NoPath <> T2.NoPath"));
    // Connections and statements must be set by now, and none of the five sets may be read before
    // OpenAll.
    TBatchOpenObject batch;
    for (TADODataSet* ds : {&sys, &buttons, &products, &objects, &relations}) batch.AddDataSet(*ds);
    batch.OpenAll();

    QImage generic, back;
    products.First();
    if (!products.Eof()) {
        generic = picture(products, "CurrencyButtonPicture");
        back = picture(products, "ReturnPicture");
    }
    // The defaults passed in agree with those in Layout, so a row with null fields and a system
    // without any row behave alike.
    const auto flag = [](TDataSet& ds, const char* field, bool otherwise) {
        const TField& f = ds.FieldByName(QString::fromLatin1(field));
        return f.IsNull() ? otherwise : f.AsBoolean();
    };
    struct Layout {
        QString no, standard, custom;
        QImage picture;
        bool label = true;
        QString lines, customLines;
        bool own = false; // a button of its own, not a system's
        QString parent, name, linkList, lableFont, titleFont;
        int linkType = ltNote;
        bool visible = true, underlingIn = false;
    };
    QHash<QString, Layout> layouts;
    std::vector<Layout> ownButtons;
    for (buttons.First(); !buttons.Eof(); buttons.Next()) {
        // The braces fill the first seven members of Layout in the order they are declared, so
        // reordering the struct would mix up these values.
        Layout l{text(buttons, "SysNo"), text(buttons, "PositionNo"), text(buttons, "CustomPosition"), picture(buttons, "ButtonPicture"),
                 flag(buttons, "IfListLable", true), text(buttons, "LineLayOut"), text(buttons, "CustomLineLayOut")};
        const TField& type = buttons.FieldByName(QStringLiteral("ButtonType"));
        // A null type counts as 1, a system's row.
        l.own = !type.IsNull() && type.AsInteger() != 1;
        l.parent = text(buttons, "ParentNo");
        l.name = text(buttons, "NodeName");
        l.linkList = text(buttons, "LinkObjectList");
        l.lableFont = text(buttons, "LableFont");
        l.titleFont = text(buttons, "TitleFont");
        const TField& link = buttons.FieldByName(QStringLiteral("LinkType"));
        if (!link.IsNull()) l.linkType = link.AsInteger();
        l.visible = flag(buttons, "Visible", true);
        l.underlingIn = flag(buttons, "IfUnderlingIn", false);
        // insert replaces, so of two rows for one system the one with the higher ID counts.
        // Buttons of their own are all kept at this point.
        if (l.own)
            ownButtons.push_back(l);
        else
            layouts.insert(l.no, l);
    }
    for (objects.First(); !objects.Eof(); objects.Next())
        Objects.push_back({objects.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), text(objects, "BlKindNo"),
                           text(objects, "ObjectName"), text(objects, "NoPath")});

    struct System {
        QString no, name, parent, path;
    };
    std::vector<System> list;
    QSet<QString> known, parents;
    QHash<QString, QString> parentOf;
    for (sys.First(); !sys.Eof(); sys.Next()) {
        list.push_back({text(sys, "SysNo"), text(sys, "SysName"), text(sys, "ParentSysNo"), text(sys, "NoPath")});
        known.insert(list.back().no);
    }
    // A second pass, because a parent may come after its child in ListSn order and known must be
    // complete before it is asked.
    for (System& s : list) {
        if (!known.contains(s.parent)) s.parent = RootPage; // a top system, or one whose parent is not shown
        // Keeps the parents as they are before placeOf moves anything. placeOf and chain both
        // climb by this map.
        parentOf.insert(s.no, s.parent);
    }
    // A button of its own stands on a shown system's page, or on the top page;
    // one whose number is a system's is that system's row.
    std::erase_if(ownButtons, [&known](const Layout& l) { return l.no.isEmpty() || known.contains(l.no); });
    for (Layout& l : ownButtons)
        if (!known.contains(l.parent)) l.parent = RootPage;
    // Reads the parents as they stand at the call, so takenIn has to be filled before they are
    // rewritten below.
    const auto hasSubRows = [&](const QString& no) {
        return std::any_of(list.begin(), list.end(), [&no](const System& s) { return s.parent == no; }) ||
               std::any_of(ownButtons.begin(), ownButtons.end(), [&no](const Layout& l) { return l.parent == no; });
    };
    // A system whose button row takes its sub-page in ("IfUnderlingIn") shows
    // no button of its own: what lies on its page stands on the page above.
    QSet<QString> takenIn;
    for (const System& s : list)
        if (layouts.value(s.no).underlingIn && hasSubRows(s.no)) takenIn.insert(s.no);
    // Climbs past every taken-in page: if 3 lies in 2 and both are taken in, a button of 3 lands
    // on the page above 2. The guard ends the climb should the parents form a loop.
    const auto placeOf = [&](QString parent) {
        for (int guard = 0; takenIn.contains(parent) && guard < 32; ++guard) parent = parentOf.value(parent, RootPage);
        return parent;
    };
    for (System& s : list) s.parent = placeOf(s.parent);
    for (Layout& l : ownButtons) l.parent = placeOf(l.parent);
    // Collected after the moves, so a taken-in system no longer counts as a parent and gets no
    // page of its own.
    for (const System& s : list) parents.insert(s.parent);
    for (const Layout& l : ownButtons) parents.insert(l.parent);

    // True as soon as one object at any depth below the system may be used. Without a usable
    // function every object counts as usable.
    const auto usableUnder = [&](const QString& sysNo) {
        for (const TPictureMenuObject& o : Objects)
            if (o.NoPath.contains(u'/' + sysNo + u'/') && (!usable || usable(o.ObjectNo))) return true;
        return false;
    };
    // A button of a page: its link, and what its layout row says of its look and place.
    const auto button = [&](const TMenuNodeStruct& page, const QString& no, const QString& name, int linkType,
                            const QString& linkList, const Layout& layout, int index) {
        TButtonStruct b;
        b.NodeNo = no;
        b.NodeName = name;
        b.ParentNo = page.NodeNo;
        b.LinkType = linkType;
        b.LinkObjectList = linkList;
        // A default Layout has an empty number, so the flag says whether the button has a row in
        // TAS079. SavePositions reads it.
        b.LayoutFlag = !layout.no.isEmpty();
        b.IfListLable = layout.label;
        b.LableFont = layout.lableFont;
        b.Visible = layout.visible;
        b.Picture = layout.picture.isNull() ? generic : layout.picture;
        b.Size = b.Picture.isNull() ? DefaultButtonSize() : b.Picture.size();
        bool ok = false;
        b.StoredPosition = ParsePosition(layout.standard, &ok);
        // Index 4, the fifth button, goes to column 1 of row 1, which is (330,240).
        if (!ok) b.StoredPosition = defaultPosition(index);
        bool customOk = false;
        const QPoint custom = ParsePosition(layout.custom, &customOk);
        // StoredPosition stays the standard place even in the custom layout, because SavePositions
        // compares with it to find the buttons that stand elsewhere.
        b.Position = customPositions && customOk ? custom : b.StoredPosition;
        return b;
    };

    // The top page comes first and exists even when it is empty. Others follow for systems that
    // have something on them.
    Pages.push_back({RootPage, rootTitle, QString(), layouts.value(RootPage).titleFont, {}});
    for (const System& s : list)
        if (parents.contains(s.no)) Pages.push_back({s.no, s.name, s.parent, layouts.value(s.no).titleFont, {}});
    // The page list is complete here. Adding to it inside this loop could invalidate the page
    // reference.
    for (TMenuNodeStruct& page : Pages) {
        if (page.NodeNo != RootPage) {
            TButtonStruct r;
            // The minus sign keeps the number apart from the system's own button, so looking up
            // "12" does not find the return button "-12".
            r.NodeNo = u'-' + page.NodeNo;
            r.ParentNo = page.NodeNo;
            r.NodeName = QStringLiteral("返回");
            r.LinkType = ltPage;
            // The parent has already passed through placeOf, so going back skips a page that was
            // taken in.
            r.LinkObjectList = page.ParentNo;
            r.Picture = back;
            r.ReturnMark = true;
            r.Position = r.StoredPosition = {50, 350};
            r.Size = back.isNull() ? QSize(80, 32) : back.size();
            page.Buttons.push_back(r);
        }
        // Runs on from the systems to the buttons of their own and counts hidden ones too, so
        // hiding a button does not shift the default places of the others.
        int index = 0;
        for (const System& s : list) {
            if (s.parent != page.NodeNo) continue;
            TButtonStruct b = button(page, s.no, s.name, parents.contains(s.no) ? ltPage : ltSystemObjects, s.no,
                                     layouts.value(s.no), index++);
            // The button stays in the list though hidden, so FindButton still finds it, and the
            // visibility test below keeps lines off it.
            if (takenIn.contains(s.no)) b.Visible = false;
            b.Usable = usableUnder(s.no);
            page.Buttons.push_back(b);
        }
        for (const Layout& l : ownButtons) {
            if (l.parent != page.NodeNo) continue;
            TButtonStruct b = button(page, l.no, l.name, l.linkType, l.linkList, l, index++);
            // One usable object is enough for either kind, and an empty list leaves the button
            // unusable. The remaining link types keep the default of Usable.
            if (b.LinkType == ltSystemObjects) {
                b.Usable = false;
                for (const QString& sysNo : l.linkList.split(u',', Qt::SkipEmptyParts)) b.Usable |= usableUnder(sysNo.trimmed());
            } else if (b.LinkType == ltObjects) {
                const std::vector<TPictureMenuObject> offered = ObjectsOf(b);
                b.Usable = std::any_of(offered.begin(), offered.end(),
                                       [&usable](const TPictureMenuObject& o) { return !usable || usable(o.ObjectNo); });
            }
            page.Buttons.push_back(b);
        }
    }

    // Relation lines: between the systems' buttons, and between their parents' up to the top.
    const auto chain = [&](QString no) {
        // System 12 inside 3 on the top page gives {3, 12}. An unknown number has no parent entry
        // and gives a chain of itself alone, and the guard stops a loop of parents.
        QStringList out;
        for (int guard = 0; !no.isEmpty() && no != RootPage && guard < 32; ++guard) {
            out.prepend(no);
            no = parentOf.value(no);
        }
        return out; // top first
    };
    // The operator's own layout shows relation lines only where the account
    // set relates its systems on the picture menu.
    if (customPositions && !RelatesSystems(connection)) return;
    QSet<QString> made;
    for (relations.First(); !relations.Eof(); relations.Next()) {
        const QStringList from = chain(text(relations, "ParentSysNo")), to = chain(text(relations, "SysNo"));
        const int levels = int(std::max(from.size(), to.size()));
        for (int k = 0; k < levels; ++k) {
            const QString a = from.isEmpty() ? QString() : from.value(std::min<int>(k, int(from.size()) - 1));
            const QString b = to.isEmpty() ? QString() : to.value(std::min<int>(k, int(to.size()) - 1));
            if (a.isEmpty() || b.isEmpty() || a == b || made.contains(a + u'>' + b)) continue;
            // These two are buttons and hide the chains of the same names. Systems that are not on
            // the menu have none, and their lines are dropped.
            const TButtonStruct* from = FindButton(a);
            const TButtonStruct* to = FindButton(b);
            if (!from || !to || !from->Visible || !to->Visible) continue;
            // One line is kept for each pair and direction, named after the first relation that
            // produced it; the opposite direction is a line of its own.
            made.insert(a + u'>' + b);
            Lines.push_back({a + u'_' + text(relations, "HandleNo"), a, b});
        }
    }
    // The lines take the layouts their start buttons keep: a line hidden in
    // the standard layout stays hidden in the custom one.
    QSet<QString> applied;
    // Runs over a copy, as ApplyLineLayout changes Lines meanwhile. Each start button's layout is
    // applied once, however many lines leave it.
    for (const TRelationLine& l : std::vector<TRelationLine>(Lines)) {
        if (applied.contains(l.FromButton)) continue;
        applied.insert(l.FromButton);
        // A stored layout describes a whole page, so it can also touch lines that start elsewhere.
        // Where layouts differ, the later one decides shape and turns, but a hiding from any of
        // them stays.
        const Layout lay = layouts.value(l.FromButton);
        if (customPositions) ApplyLineLayout(lay.lines, true);
        // A system without a custom line layout falls back on its standard one.
        ApplyLineLayout(customPositions && !lay.customLines.isEmpty() ? lay.customLines : lay.lines, false);
    }
}

// Runs from centre to centre. From (10,10) to (50,30), style 3 turns at (10,30), and style 5 at
// (10,20) and (50,20), halfway down. Style 1 and unknown numbers give a straight line.
QPolygon TRelationLine::Route(const QRect& from, const QRect& to) const
{
    const QPoint a = from.center(), b = to.center();
    const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
    switch (Style) {
    case 2: return QPolygon({a, {b.x(), a.y()}, b});
    case 3: return QPolygon({a, {a.x(), b.y()}, b});
    case 4: return QPolygon({a, {mx, a.y()}, {mx, b.y()}, b});
    case 5: return QPolygon({a, {a.x(), my}, {b.x(), my}, b});
    case 0: {
        QPolygon route{a};
        // (0,0) is the filler ApplyLineLayout stores for a line without turns; drawing it would
        // pull the line to the corner.
        for (const QPoint& p : TurnPoints)
            if (p != QPoint(0, 0)) route << p;
        route << b;
        return route;
    }
    default: return QPolygon({a, b});
    }
}

QString TPictureMenuData::LineLayout(const QString& pageNo) const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("NodeNo"));
    root.setAttribute(QStringLiteral("NodeNo"), pageNo);
    doc.appendChild(root);
    const TMenuNodeStruct* page = nullptr;
    for (const TMenuNodeStruct& p : Pages)
        if (p.NodeNo == pageNo) page = &p;
    // An unknown page gives an empty string, whereas a page without lines still gives the root
    // element.
    if (!page) return {};
    const auto on = [page](const QString& no) {
        return std::any_of(page->Buttons.begin(), page->Buttons.end(), [&no](const TButtonStruct& b) { return b.NodeNo == no; });
    };
    QSet<QString> pairs;
    for (const TRelationLine& l : Lines) {
        // Both ends must stand on this page, and a pair is written once even if Lines holds it
        // twice.
        if (!on(l.FromButton) || !on(l.ToButton) || pairs.contains(l.FromButton + u',' + l.ToButton)) continue;
        pairs.insert(l.FromButton + u',' + l.ToButton);
        QStringList turns;
        // Points are written flat: (30,40) and (30,90) become "30,40,30,90".
        for (const QPoint& p : l.TurnPoints) turns << QString::number(p.x()) << QString::number(p.y());
        QDomElement e = doc.createElement(QStringLiteral("GraphicsButton"));
        e.setAttribute(QStringLiteral("From_ButtonNo"), l.FromButton);
        e.setAttribute(QStringLiteral("TurnPoint"), turns.join(u','));
        e.setAttribute(QStringLiteral("To_ButtonNo"), l.ToButton);
        e.setAttribute(QStringLiteral("LineVisible"), l.Shown ? QStringLiteral("True") : QStringLiteral("False"));
        e.setAttribute(QStringLiteral("LineStyle"), l.Style);
        root.appendChild(e);
    }
    return doc.toString(1);
}

// With standardHides the XML can only hide lines; otherwise it also sets their style and turns.
// Neither way makes a hidden line visible again, so the outcome of several calls depends on Shown
// as it was before.
void TPictureMenuData::ApplyLineLayout(const QString& xml, bool standardHides)
{
    if (xml.trimmed().isEmpty()) return;
    QDomDocument doc;
    if (!doc.setContent(xml)) return; // a layout that does not read leaves the lines as drawn
    for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("GraphicsButton")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("GraphicsButton"))) {
        const QString from = e.attribute(QStringLiteral("From_ButtonNo")), to = e.attribute(QStringLiteral("To_ButtonNo"));
        const bool hidden = e.attribute(QStringLiteral("LineVisible")).compare(u"False", Qt::CaseInsensitive) == 0;
        for (TRelationLine& l : Lines) {
            if (l.FromButton != from || l.ToButton != to) continue;
            if (standardHides) {
                if (hidden) l.Shown = false;
                continue;
            }
            bool ok = false;
            const int style = e.attribute(QStringLiteral("LineStyle")).toInt(&ok);
            // A missing or unreadable style leaves the line's present one.
            if (ok) l.Style = style;
            if (hidden) l.Shown = false;
            l.TurnPoints.clear();
            const QStringList n = e.attribute(QStringLiteral("TurnPoint")).split(u',', Qt::SkipEmptyParts);
            // Numbers are taken in pairs and an odd last one is dropped: "30,40,50" gives the
            // single point (30,40).
            for (int i = 0; i + 1 < n.size(); i += 2) l.TurnPoints << QPoint(n[i].trimmed().toInt(), n[i + 1].trimmed().toInt());
            if (l.TurnPoints.isEmpty()) l.TurnPoints << QPoint(0, 0);
        }
    }
}

// Every button of the page at either end of a line gets the same XML for the whole page, so Load
// can read it from any start button. These are plain updates: a button without a row in TAS079
// stores nothing.
void TPictureMenuData::SaveLineLayout(TADOConnection& connection, const QString& pageNo, bool custom) const
{
    const QString xml = LineLayout(pageNo);
    QSet<QString> withLines;
    for (const TRelationLine& l : Lines) withLines << l.FromButton << l.ToButton;
    TADOTransaction tx(connection);
    for (const TMenuNodeStruct& page : Pages) {
        if (page.NodeNo != pageNo) continue;
        for (const TButtonStruct& b : page.Buttons)
            if (withLines.contains(b.NodeNo))
                bills::execute(connection,
                               custom ? QStringLiteral("UPDATE TAS079 SET CustomLineLayOut = :xml WHERE SysNo = :sys")
                                      : QStringLiteral("UPDATE TAS079 SET LineLayOut = :xml WHERE SysNo = :sys"),
                               {{QStringLiteral("xml"), xml}, {QStringLiteral("sys"), b.NodeNo}});
    }
    // Reached once every row is written, so the rows of one page take the new layout together.
    tx.commit();
}

void TPictureMenuData::SavePositions(TADOConnection& connection, const QString& systems, bool custom) const
{
    TADOTransaction tx(connection);
    // Cleared first because the loop below skips buttons at their standard place; a system's
    // button moved back there would otherwise keep its old custom place.
    if (custom)
        bills::execute(connection, QStringLiteral("UPDATE TAS079 SET CustomPosition = NULL WHERE SysNo IN (SELECT SysNo FROM TAF201 "
                                                  "WHERE %1)")
                                       .arg(systems));
    // Return buttons and those at their standard place are passed over. So is a button without a
    // row whose number is not a positive integer, as a new row would be written as a system's.
    for (const TMenuNodeStruct& page : Pages)
        for (const TButtonStruct& b : page.Buttons) {
            // A button of its own keeps its place in its row as a system's does.
            if (b.ReturnMark || b.Position == b.StoredPosition || (b.NodeNo.toInt() <= 0 && !b.LayoutFlag)) continue;
            const bills::SqlArgs args{{QStringLiteral("sys"), b.NodeNo}, {QStringLiteral("pos"), PositionText(b.Position)}};
            // Asks the table and not LayoutFlag, so a row added since Load is updated and not
            // inserted a second time.
            const bool exists = !bills::openRows(connection, QStringLiteral("SELECT SysNo FROM TAS079 WHERE SysNo = :sys"), {args[0]})->Eof();
            // A new row has ButtonType 1, which Load reads as a system's. In the custom layout it
            // also stores the standard place, which pins down a default that was until then
            // computed from the button's index.
            if (exists)
                bills::execute(connection,
                               custom ? QStringLiteral("UPDATE TAS079 SET CustomPosition = :pos WHERE SysNo = :sys")
                                      : QStringLiteral("UPDATE TAS079 SET PositionNo = :pos WHERE SysNo = :sys"),
                               args);
            else
                bills::execute(connection,
                               custom ? QStringLiteral("INSERT INTO TAS079 (SysNo, PositionNo, CustomPosition, ButtonType, IfListLable) "
                                                       "VALUES (:sys, :std, :pos, 1, 1)")
                                      : QStringLiteral("INSERT INTO TAS079 (SysNo, PositionNo, ButtonType, IfListLable) "
                                                       "VALUES (:sys, :pos, 1, 1)"),
                               custom ? bills::SqlArgs{args[0], args[1], {QStringLiteral("std"), PositionText(b.StoredPosition)}} : args);
        }
    // The clearing and the new places take effect together; an exception before this point skips
    // the commit.
    tx.commit();
}

} // namespace orvia
