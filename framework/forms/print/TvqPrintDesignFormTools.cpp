// The tool panel of the print design window: the selected element's
// properties, the element commands, the fields, totals and columns of the
// template's data, the detail tabs, the alignment and spacing of several
// elements and the panel's right-button menus.

#include "framework/forms/print/TvqPrintDesignForm.h"

#include "framework/forms/print/TDelRowSpan.h"
#include "framework/forms/print/TDesignCommand.h"
#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TListFieldsDlg.h"
#include "framework/forms/print/TSelectAddItemsDlg.h"
#include "framework/forms/print/TSetParameterDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TGraphElement.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

using namespace print;

namespace {

// Holds one chooser for the whole process, since the static sits inside a free function. It
// returns a reference so that SetColorChooser can replace the stored function. While it is empty,
// ChooseColor opens Qt's own dialog.
std::function<QColor(const QColor&)>& colorChooser()
{
    static std::function<QColor(const QColor&)> c;
    return c;
}

// Same scheme as colorChooser. The chooser changes the font and colour it is given in place and
// returns true when they are accepted. ChooseFont passes it copies, so a refused choice does not
// reach m_dialogFont.
std::function<bool(QFont&, QColor&)>& fontChooser()
{
    static std::function<bool(QFont&, QColor&)> c;
    return c;
}

// Returns the path of the picked file. An empty path means nothing was picked, and AddPicture then
// leaves the template alone.
std::function<QString()>& pictureChooser()
{
    static std::function<QString()> c;
    return c;
}

const QString kTableHead = QStringLiteral("TABLEHEAD");

// Accepts null and answers false for it, so callers may pass m_current unchecked.
bool isHeadCell(const TElement* e) { return e && e->ElementKind == kTableHead; }

// The data table a head cell heads (its row's container), or none.
TDataTableElement* tableOfHead(const TElement* e)
{
    // Climbs two levels, from cell to row to table. The cast also turns a missing outer container
    // into null, so a head cell whose row stands in no data table is treated like an ordinary cell
    // by ApplyProperty.
    if (!isHeadCell(e) || !e->Container()) return nullptr;
    return dynamic_cast<TDataTableElement*>(e->Container()->Container());
}

// A negative number stands for "no colour" and becomes an invalid QColor. numberOf is the way back
// and gives -1 for any invalid colour, so an absent colour survives the trip through the panel.
QColor colorOf(int number) { return number < 0 ? QColor() : ColorOfNumber(number); }

int numberOf(const QColor& color) { return color.isValid() ? NumberOfColor(color) : -1; }

// Label and value cells of several fields, pairs side by side from the
// page's top, a new line of pairs past 19300 units; each element made is
// handed to `made`.
void layOutPairs(TBillPrintTemplate& t, int count, const std::function<TCellElement*(int)>& label,
                 const std::function<TCellElement*(int)>& value, const std::function<void(TElement*)>& made)
{
    // x is the right edge of the last value and y the top of the current line. A pair starting at
    // x puts its label at x+100 to x+1700 and its value at x+1800 to x+3300, so each pair takes
    // 3300 units. The right edges run 3300, 6600 and so on up to 19800.
    int x = 0, y = 250;
    for (int i = 0; i < count; ++i) {
        TCellElement* l = label(i);
        l->SetBounds({x + 100, y, x + 1700, y + 500});
        t.AddElement(l);
        made(l);
        TCellElement* v = value(i);
        v->SetBounds({l->Left() + l->GetWidth() + 100, y, l->Left() + l->GetWidth() + 1600, y + 500});
        t.AddElement(v);
        made(v);
        // Position is read back from the placed value instead of computed, so the next pair
        // follows whatever bounds the cell really has after being added.
        x = v->Left() + v->GetWidth();
        y = v->Top();
        // Tested after a pair is placed, so the pair that crosses the limit stays on its line.
        // With 3300 units a pair the sixth ends at 19800, and the seventh starts at the left with
        // y at 1000 instead of 250.
        if (x > 19300) {
            x = 0;
            y += 750;
        }
    }
}

QString graphicTypeOf(const QString& file)
{
    // Goes by the extension alone and does not look at the content. "Logo.JPEG" gives the suffix
    // "jpeg" and so TJPEGImage, while png, gif and a name without extension fall through to
    // TOleGraphic.
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QStringLiteral("bmp")) return QStringLiteral("TBitmap");
    if (ext == QStringLiteral("jpg") || ext == QStringLiteral("jpeg")) return QStringLiteral("TJPEGImage");
    if (ext == QStringLiteral("ico")) return QStringLiteral("TIcon");
    if (ext == QStringLiteral("wmf") || ext == QStringLiteral("emf")) return QStringLiteral("TMetafile");
    return QStringLiteral("TOleGraphic");
}

// True when the field has a label worth offering as a column title: neither the text "NULL" nor a
// mere repeat of the field name.
bool ownLabel(const TField& f) { return f.DisplayLabel() != QStringLiteral("NULL") && f.DisplayLabel() != f.FieldName(); }

} // namespace

// The three setters act on every design window of the process, not on one form. Passing an empty
// function brings Qt's own dialog back.
void TvqPrintDesignForm::SetColorChooser(std::function<QColor(const QColor&)> c) { colorChooser() = std::move(c); }
void TvqPrintDesignForm::SetFontChooser(std::function<bool(QFont&, QColor&)> c) { fontChooser() = std::move(c); }
void TvqPrintDesignForm::SetPictureChooser(std::function<QString()> c) { pictureChooser() = std::move(c); }

// Creates the controls and wires them to ApplyProperty by tag number. Most connections use signals
// that only a user's action raises (clicked, activated, textActivated), so ShowElementProperties
// can fill those controls without writing back to the element. The spin box and the tab bar have
// only change signals, and their handlers therefore test m_filling.
void TvqPrintDesignForm::buildToolPanel()
{
    m_tools = new QWidget(this);
    m_tools->setObjectName(QStringLiteral("ToolPanel"));
    m_tools->setFixedWidth(290);
    auto* outer = new QVBoxLayout(m_tools);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* pinRow = new QHBoxLayout;
    pinRow->addStretch();
    m_pin = new QToolButton(m_tools);
    m_pin->setObjectName(QStringLiteral("ButtonPin"));
    m_pin->setText(QStringLiteral("📌"));
    m_pin->setToolTip(QStringLiteral("固定"));
    m_unpin = new QToolButton(m_tools);
    m_unpin->setObjectName(QStringLiteral("btnUnPin"));
    m_unpin->setText(QStringLiteral("⇱"));
    m_unpin->setToolTip(QStringLiteral("浮动"));
    pinRow->addWidget(m_pin);
    pinRow->addWidget(m_unpin);
    outer->addLayout(pinRow);
    // The groups scroll when the window is low.
    auto* scroll = new QScrollArea(m_tools);
    scroll->setObjectName(QStringLiteral("ToolScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* groups = new QWidget(scroll);
    scroll->setWidget(groups);
    outer->addWidget(scroll, 1);
    auto* column = new QVBoxLayout(groups);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    connect(m_pin, &QToolButton::clicked, this, [this] { SetToolsPinned(true); });
    connect(m_unpin, &QToolButton::clicked, this, [this] { SetToolsPinned(false); });
    // Registers the box in m_groups, where Group() finds it. The names given here have to match
    // those ShowElementProperties asks for, because it uses the returned pointer without testing
    // it.
    const auto group = [&](const char* name, const char* title) {
        auto* box = new QGroupBox(QString::fromUtf8(title), groups);
        box->setObjectName(QStringLiteral("Group") + QString::fromLatin1(name));
        column->addWidget(box);
        m_groups.emplace_back(QString::fromLatin1(name), box);
        return box;
    };
    const auto toolButton = [&](QWidget* parent, const char* name, const char* text, const char* hint, bool checkable) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        if (hint) b->setToolTip(QString::fromUtf8(hint));
        b->setCheckable(checkable);
        return b;
    };
    // The tag serves twice: ColorPanel finds the button by it, and ApplyProperty picks the
    // property to write by it. The tags in use are 0 for the background, 6 for the line and 10 for
    // the font.
    const auto colorPanel = [&](QWidget* parent, const char* name, int tag) {
        auto* b = new QPushButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFixedSize(60, 20);
        connect(b, &QPushButton::clicked, this, [this, tag] { ChooseColor(tag); });
        return b;
    };
    const auto combo = [&](QWidget* parent, const char* name, const QStringList& items, bool editable) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        c->addItems(items);
        // Sizes the box for 8 characters instead of its longest entry. Without this a long font
        // family name would ask for more room than the panel's fixed width of 290.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        return c;
    };

    // The element: printing, order, transparency.
    QGroupBox* element = group("Element", "元素");
    auto* elementForm = new QFormLayout(element);
    m_printBox = new QCheckBox(element);
    m_printBox->setObjectName(QStringLiteral("CheckBoxPrint"));
    elementForm->addRow(QStringLiteral("是否打印:"), m_printBox);
    auto* orderRow = new QHBoxLayout;
    m_bringTo = new QPushButton(QStringLiteral("置前"), element);
    m_bringTo->setObjectName(QStringLiteral("BitBtnBringTo"));
    m_sendBack = new QPushButton(QStringLiteral("置后"), element);
    m_sendBack->setObjectName(QStringLiteral("BitBtnSendBack"));
    auto* transparent = new QPushButton(QStringLiteral("透明"), element);
    transparent->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {m_bringTo, m_sendBack, transparent}) {
        b->setAutoDefault(false);
        orderRow->addWidget(b);
    }
    elementForm->addRow(orderRow);
    // Tag 0 matches no case in applyTo's switch, so only the values applyTo writes on every call
    // are taken over, the print flag among them.
    connect(m_printBox, &QCheckBox::clicked, this, [this] { ApplyProperty(0); });
    connect(m_bringTo, &QPushButton::clicked, this, [this] { BringToFront(); });
    connect(m_sendBack, &QPushButton::clicked, this, [this] { SendToBack(); });
    connect(transparent, &QPushButton::clicked, this, [this] { MakeTransparent(); });

    // The shape: background, line colour and width.
    QGroupBox* shape = group("Shape", "线条与背景");
    auto* shapeForm = new QFormLayout(shape);
    m_bkColor = colorPanel(shape, "PanelBKCl", 0);
    shapeForm->addRow(QStringLiteral("背景色："), m_bkColor);
    m_lineColor = colorPanel(shape, "PanelLineCl", 6);
    shapeForm->addRow(QStringLiteral("线条颜色："), m_lineColor);
    QStringList widths;
    // The list position is the value itself: applyTo writes index times 30 units. Entry "3" gives
    // a pen width of 90, so entries cannot be inserted or reordered without changing that
    // arithmetic.
    for (int i = 0; i <= 10; ++i) widths << QString::number(i);
    m_lineWidth = combo(shape, "ComboBoxLineWidth", widths, false);
    shapeForm->addRow(QStringLiteral("线    宽："), m_lineWidth);
    connect(m_lineWidth, &QComboBox::activated, this, [this] { ApplyProperty(5); });

    // The borders of a cell.
    QGroupBox* border = group("Border", "边框");
    auto* borderRow = new QHBoxLayout(border);
    // Bottom, top, left, right is a fixed order. Button i sends tag i + 1, applyTo's cases 1 to 4
    // read the buttons by the same positions, and ShowElementProperties fills them from an array
    // in that order.
    const char* borderTips[] = {"显示隐藏底边", "显示隐藏顶边", "显示隐藏左边", "显示隐藏右边"};
    const char* borderNames[] = {"TBBottom", "TBTop", "TBLeft", "TBRight"};
    const char* borderText[] = {"底", "顶", "左", "右"};
    for (int i = 0; i < 4; ++i) {
        m_borders[i] = toolButton(border, borderNames[i], borderText[i], borderTips[i], true);
        borderRow->addWidget(m_borders[i]);
        connect(m_borders[i], &QToolButton::clicked, this, [this, i] { ApplyProperty(i + 1); });
    }
    borderRow->addStretch();

    // The font.
    QGroupBox* font = group("Font", "文字");
    auto* fontForm = new QFormLayout(font);
    m_fontName = combo(font, "ComboBoxFont", QFontDatabase::families(), true);
    m_fontName->setMaximumWidth(150);
    fontForm->addRow(QStringLiteral("字    体："), m_fontName);
    auto* fontDialog = new QToolButton(font);
    fontDialog->setObjectName(QStringLiteral("SpeedButton1"));
    fontDialog->setText(QStringLiteral("设置文字属性"));
    fontForm->addRow(fontDialog);
    m_fontSize = combo(font, "ComboBoxFontSize",
                       {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                        QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                        QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
                        QStringLiteral("72")},
                       true);
    fontForm->addRow(QStringLiteral("字    号："), m_fontSize);
    m_fontColor = colorPanel(font, "PanelFontCl", 10);
    fontForm->addRow(QStringLiteral("文字颜色："), m_fontColor);
    connect(m_fontName, &QComboBox::textActivated, this, [this] { ApplyProperty(7); });
    connect(m_fontSize, &QComboBox::textActivated, this, [this] { ApplyProperty(9); });
    connect(fontDialog, &QToolButton::clicked, this, [this] { ChooseFont(); });

    // The text: format, alignment, calculation.
    QGroupBox* text = group("Text", "文字格式");
    auto* textForm = new QFormLayout(text);
    // The leading empty entry lets a cell without a number format be shown, and lets the user take
    // a format away again.
    m_format = combo(text, "ComboBoxFormat", QStringList{QString()} + DesignNumberFormats(), true);
    textForm->addRow(QStringLiteral("数字格式："), m_format);
    // The position in this list is stored as the cell's Alignment: 0 left, 1 right, 2 centred. The
    // label cells made further down use 1 and so end next to their value.
    m_align = combo(text, "ComboBoxAlign", {QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中")}, false);
    textForm->addRow(QStringLiteral("文字对齐："), m_align);
    // Position 0 is written as "SUM" and position 1 as "AVERAGE" in applyTo.
    m_caleType = combo(text, "cbxCaleType", {QStringLiteral("合计"), QStringLiteral("平均")}, false);
    textForm->addRow(QStringLiteral("计算方式："), m_caleType);
    connect(m_format, &QComboBox::textActivated, this, [this] { ApplyProperty(11); });
    connect(m_align, &QComboBox::activated, this, [this] { ApplyProperty(12); });
    connect(m_caleType, &QComboBox::activated, this, [this] { ApplyProperty(0); });

    // A data table: its rows a page, head and lines, columns.
    QGroupBox* table = group("Table", "表格");
    auto* tableForm = new QFormLayout(table);
    m_maxRows = new QSpinBox(table);
    m_maxRows->setObjectName(QStringLiteral("SpinMaxRows"));
    m_maxRows->setRange(1, 200);
    m_maxRows->setSingleStep(5);
    m_maxRows->setValue(6);
    // With tracking off, valueChanged waits until typing is finished. Otherwise entering 15 would
    // first apply 1 and then 15, recording two changes.
    m_maxRows->setKeyboardTracking(false);
    tableForm->addRow(QStringLiteral("换页行数："), m_maxRows);
    auto* flagRow = new QHBoxLayout;
    const char* flagNames[] = {"TBHeadShow", "TBHShow", "TBVShow"};
    const char* flagTips[] = {"显示隐藏表格标题", "显示隐藏表格水平线", "显示隐藏表格垂直线"};
    const char* flagText[] = {"标题", "横线", "竖线"};
    for (int i = 0; i < 3; ++i) {
        m_tableFlags[i] = toolButton(table, flagNames[i], flagText[i], flagTips[i], true);
        flagRow->addWidget(m_tableFlags[i]);
        connect(m_tableFlags[i], &QToolButton::clicked, this, [this] { ApplyProperty(0); });
    }
    flagRow->addStretch();
    tableForm->addRow(flagRow);
    m_tableFields = new QPushButton(QStringLiteral("表格字段"), table);
    m_tableFields->setObjectName(QStringLiteral("btnTableFields"));
    m_tableFields->setAutoDefault(false);
    m_columnMenu = new QMenu(this);
    m_columnMenu->setObjectName(QStringLiteral("ColumnMenu"));
    m_tableFields->setMenu(m_columnMenu);
    // Chosen in the open menu, the menu opens again where it was, for the next column.
    connect(m_columnMenu, &QMenu::triggered, this, [this] {
        const QPoint at = m_columnMenu->pos();
        // The signal comes while the menu is still closing, so the new popup is put off to the
        // next turn of the event loop. The menu is the timer's context object, so the call is
        // dropped if the menu is destroyed first.
        QTimer::singleShot(0, m_columnMenu, [this, at] { m_columnMenu->popup(at); });
    });
    tableForm->addRow(m_tableFields);
    connect(m_maxRows, &QSpinBox::valueChanged, this, [this] {
        // setValue raises valueChanged too, so filling the panel from a table would otherwise be
        // recorded as an edit. AskMaxRows relies on the same signal to apply its number.
        if (!m_filling) ApplyProperty(0);
    });

    // Several elements: alignment.
    QGroupBox* align = group("Align", "对齐");
    auto* alignGrid = new QGridLayout(align);
    // The position in this table decides the tag: entry i calls AlignListed(i + 1). The sub-menus
    // below use the same numbers, for example 4 for right and 8 for bottom, so reordering the
    // entries would make buttons and menu disagree.
    const struct {
        const char *name, *text, *hint;
    } aligns[] = {
        {"TBatLeft", "⇤", "左对齐"},  {"TBatVerMiddle", "⇹", "中心对齐"}, {"TBVerSpace", "↔", nullptr},
        {"TBatRight", "⇥", "右对齐"}, {"TBatTop", "⤒", "上对齐"},        {"TBHerMiddle", "⇳", "中心对齐"},
        {"TBHerSpace", "↕", nullptr}, {"TBatBottom", "⤓", "下对齐"},     {"TBWideLeft", "[⇤", "调整长度并向左对齐"},
        {"TBWideCenter", "[⇹]", "调整长度并向中心对齐"}, {"TBWideRight", "⇥]", "调整长度并向右对齐"},
    };
    for (int i = 0; i < 11; ++i) {
        m_alignButtons[i] = toolButton(align, aligns[i].name, aligns[i].text, aligns[i].hint, false);
        // Four buttons to a row: the eleventh, i = 10, lands in row 2, column 2. Row 3 stays free
        // for the long and short buttons.
        alignGrid->addWidget(m_alignButtons[i], i / 4, i % 4);
        connect(m_alignButtons[i], &QToolButton::clicked, this, [this, i] { AlignListed(i + 1); });
    }
    m_long = toolButton(align, "TBLong", "长", "以最长者为参照调整长度", true);
    m_short = toolButton(align, "TBShort", "短", "以最短者为参照调整长度", true);
    m_long->setChecked(true);
    alignGrid->addWidget(m_long, 3, 0);
    alignGrid->addWidget(m_short, 3, 1);
    // A pair of which exactly one is down: a click on either flips both.
    connect(m_long, &QToolButton::clicked, this, [this] { m_short->setChecked(!m_long->isChecked()); });
    connect(m_short, &QToolButton::clicked, this, [this] { m_long->setChecked(!m_short->isChecked()); });

    // The detail tabs.
    m_detailPanel = group("Detail", "明细");
    auto* detailRow = new QVBoxLayout(m_detailPanel);
    m_detailTabs = new QTabBar(m_detailPanel);
    m_detailTabs->setObjectName(QStringLiteral("tcDetail"));
    m_detailTabs->setExpanding(false);
    detailRow->addWidget(m_detailTabs);
    // The tab bar also reports a change when tabs are added or removed, which FillDetailTabs does
    // each time it rebuilds them. The flag keeps those reports from switching the active group.
    connect(m_detailTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_filling) ChooseDetailTab(index);
    });
    column->addStretch();

    // The menus.
    m_fieldMenu = new QMenu(this);
    m_fieldMenu->setObjectName(QStringLiteral("FieldMenu"));
    m_elementMenu = new QMenu(this);
    m_elementMenu->setObjectName(QStringLiteral("ElementMenu"));
    m_menuMaxRows = m_elementMenu->addAction(QStringLiteral("换页行数"), this, [this] { AskMaxRows(); });
    m_menuFormat = m_elementMenu->addAction(QStringLiteral("数字格式"), this, [this] { AskNumberFormat(); });
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("ListMenu"));
    m_listMenu->addAction(QStringLiteral("调整行间距"), this, [this] { ShowRowSpacing(); });
    m_listMenu->addSeparator();
    const auto subMenu = [&](const char* title, std::initializer_list<std::pair<const char*, int>> entries) {
        QMenu* sub = m_listMenu->addMenu(QString::fromUtf8(title));
        // The tag is copied into each handler because the list of entries exists only for the
        // duration of the call. Writing "tag = tag" makes an ordinary copy of the structured
        // binding.
        for (const auto& [text, tag] : entries) sub->addAction(QString::fromUtf8(text), this, [this, tag = tag] { AlignListed(tag); });
    };
    subMenu("左右对齐", {{"左对齐", 1}, {"右对齐", 4}, {"左右中心对齐", 2}});
    subMenu("上下对齐", {{"上对齐", 5}, {"上下中心对齐", 6}, {"下对齐", 8}});
    subMenu("长短对齐", {{"调整长度并向左对齐", 9}, {"调整长度并向中心对齐", 10}, {"调整长度并向右对齐", 11}});
    m_popupTimer = new QTimer(this);
    m_popupTimer->setSingleShot(true);
    m_popupTimer->setInterval(200);
    // The menu is chosen when the delay has run out, not when the timer was started, so it fits
    // the selection of that moment. A null menu means there is nothing to show.
    connect(m_popupTimer, &QTimer::timeout, this, [this] {
        if (QMenu* menu = PopupMenu()) menu->popup(m_popupPoint);
    });
    m_pinTimer = new QTimer(this);
    m_pinTimer->setInterval(500);
    // The pointer's position is polled twice a second, in the form's coordinates. SetToolsPinned
    // runs this timer only while the panel floats.
    connect(m_pinTimer, &QTimer::timeout, this, [this] { TrackPointer(mapFromGlobal(QCursor::pos())); });
}

QWidget* TvqPrintDesignForm::Group(const QString& name) const
{
    // Compares names without regard to case and returns null for a name that was never registered.
    for (const auto& [n, w] : m_groups)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// Any tag other than 6 and 10 yields the background button, so a wrong tag is not noticed here.
QPushButton* TvqPrintDesignForm::ColorPanel(int tag) const { return tag == 6 ? m_lineColor : tag == 10 ? m_fontColor : m_bkColor; }

// The colour lives in a dynamic property of the button. A panel that was never filled yields an
// invalid colour, which numberOf then writes as -1.
QColor TvqPrintDesignForm::PanelColor(int tag) const { return ColorPanel(tag)->property("color").value<QColor>(); }

// The property is the value PanelColor reads back; the text and the style sheet only display it.
// All three are set together so that what the user sees is what applyTo will write.
void TvqPrintDesignForm::setColorPanel(int tag, const QColor& color)
{
    QPushButton* panel = ColorPanel(tag);
    panel->setProperty("color", color);
    panel->setText(color.isValid() ? QString() : QStringLiteral("无"));
    panel->setStyleSheet(color.isValid() ? QStringLiteral("background-color: %1;").arg(color.name()) : QString());
}

std::vector<TElement*> TvqPrintDesignForm::listedElements() const { return m_panel->SelectedElements(); }

TDataTableElement* TvqPrintDesignForm::currentTable() const { return dynamic_cast<TDataTableElement*>(m_current); }

// Switches everything off first, then turns on the groups that fit the element's type. The type
// tests are not exclusive: a data table is also a cell, so it passes through several blocks and
// gets all of their groups. A null element means "choose one from the selection".
void TvqPrintDesignForm::ShowElementProperties(TElement* element)
{
    for (const char* name : {"Element", "Shape", "Border", "Font", "Text", "Table"}) Group(QString::fromLatin1(name))->setEnabled(false);
    m_detailPanel->setEnabled(false);
    m_tableFields->setEnabled(false);
    m_listFields->setEnabled(false);
    m_listFields->setToolTip(QStringLiteral("请点击数据表格"));
    const std::vector<TElement*> listed = listedElements();
    Group(QStringLiteral("Align"))->setEnabled(listed.size() > 1);
    // Has to run before m_filling is raised below, because FillDetailTabs clears that flag when it
    // ends. Called later, it would leave the rest of the filling unguarded.
    FillDetailTabs();
    if (!element && listed.empty()) {
        m_current = nullptr;
        return;
    }
    // With several elements listed, the first one that is not a row and column table is shown. If
    // all of them are such tables, the last one listed is taken.
    if (!element) {
        element = listed.back();
        for (TElement* e : listed)
            if (!dynamic_cast<TRowColTableElement*>(e)) {
                element = e;
                break;
            }
    }
    m_current = element;
    m_filling = true;
    Group(QStringLiteral("Element"))->setEnabled(true);
    m_bringTo->setEnabled(true);
    m_sendBack->setEnabled(true);
    {
        const QSignalBlocker quiet(m_printBox);
        m_printBox->setChecked(element->PrintEnable);
    }
    if (auto* shape = dynamic_cast<TShapeElement*>(element)) {
        Group(QStringLiteral("Shape"))->setEnabled(true);
        setColorPanel(0, colorOf(shape->BrushColor));
        setColorPanel(6, colorOf(shape->PenColor));
        // Turns units into list steps of 30, rounded to the nearest and kept within 0 to 10. A
        // width of 100 shows as 3 and one of 400 as 10. Showing a rounded step does not change the
        // element, since applyTo writes the width only for tag 5.
        m_lineWidth->setCurrentIndex(std::clamp(int(std::lround(std::max(shape->PenWidth, 0) / 30.0)), 0, 10));
    }
    if (auto* cell = dynamic_cast<TCellElement*>(element)) {
        for (const char* name : {"Border", "Font", "Text"}) Group(QString::fromLatin1(name))->setEnabled(true);
        // The detail tabs can be used only while the area named DETAILAREA is the element shown.
        if (cell->ElementKind == QStringLiteral("AREA") && cell->Name == QStringLiteral("DETAILAREA")) m_detailPanel->setEnabled(true);
        const bool flags[] = {cell->BottomVisible, cell->TopVisible, cell->LeftVisible, cell->RightVisible};
        for (int i = 0; i < 4; ++i) m_borders[i]->setChecked(flags[i]);
        m_fontName->setCurrentText(cell->FontName);
        // Size 0 means none is set and shows as blank. In return, applyTo ignores a blank size for
        // tag 9, so the blank is not written back as a number.
        m_fontSize->setCurrentText(cell->FontSize ? QString::number(cell->FontSize) : QString());
        setColorPanel(10, colorOf(cell->FontColor));
        // Prepares the font that ChooseFont starts from. A cell without a family gets the form's
        // own, and one without a size gets 9 points, because QFont needs a positive point size.
        m_dialogFont = QFont(cell->FontName.isEmpty() ? font().family() : cell->FontName, cell->FontSize > 0 ? cell->FontSize : 9);
        m_dialogFont.setBold(cell->FontStyle & fsBold);
        m_dialogFont.setItalic(cell->FontStyle & fsItalic);
        m_dialogFont.setUnderline(cell->FontStyle & fsUnderline);
        m_dialogFont.setStrikeOut(cell->FontStyle & fsStrikeOut);
        m_dialogFontColor = colorOf(cell->FontColor);
        m_align->setCurrentIndex(std::clamp(cell->Alignment, 0, 2));
        m_format->setCurrentText(cell->Format);
    }
    if (auto* cale = dynamic_cast<TCaleCellElement*>(element)) m_caleType->setCurrentIndex(cale->CaleType == QStringLiteral("AVERAGE") ? 1 : 0);
    if (auto* table = dynamic_cast<TDataTableElement*>(element)) {
        Group(QStringLiteral("Table"))->setEnabled(true);
        m_tableFields->setEnabled(true);
        m_listFields->setEnabled(true);
        m_listFields->setToolTip(QStringLiteral("设置您要在数据表格中显示的列"));
        m_bringTo->setEnabled(false);
        m_sendBack->setEnabled(false);
        m_tableFlags[0]->setChecked(table->ShowHead);
        m_tableFlags[1]->setChecked(table->HLineShow());
        m_tableFlags[2]->setChecked(table->VLineShow());
        // Raises valueChanged when the number differs, which is harmless here only because
        // m_filling is still set.
        m_maxRows->setValue(table->MaxRows);
        FillColumnMenu();
    }
    m_filling = false;
    refreshUndoRedo();
}

// Writes the panel's values into one element. The print flag and the background go in on every
// call whatever the tag, as do a total's calculation and a table's settings; the remaining
// properties need their own tag. The panel must therefore show the element's true values before
// any tag is applied.
void TvqPrintDesignForm::applyTo(TElement& e, int tag)
{
    e.PrintEnable = m_printBox->isChecked();
    if (auto* shape = dynamic_cast<TShapeElement*>(&e)) {
        shape->BrushColor = numberOf(PanelColor(0));
        if (tag == 6) shape->PenColor = numberOf(PanelColor(6));
        if (tag == 5) {
            shape->PenWidth = m_lineWidth->currentIndex() * 30;
            // A grid has its cells' pen width besides its own, so the new width is handed on.
            if (auto* grid = dynamic_cast<TRowColTableElement*>(&e)) grid->SetCellPenWidth(shape->PenWidth);
        }
    }
    if (auto* cell = dynamic_cast<TCellElement*>(&e)) {
        switch (tag) {
        case 1: cell->BottomVisible = m_borders[0]->isChecked(); break;
        case 2: cell->TopVisible = m_borders[1]->isChecked(); break;
        case 3: cell->LeftVisible = m_borders[2]->isChecked(); break;
        case 4: cell->RightVisible = m_borders[3]->isChecked(); break;
        case 7: cell->FontName = m_fontName->currentText(); break;
        case 8:
            cell->FontName = m_dialogFont.family();
            // pointSize() is -1 for a font sized in pixels; the cell then keeps the size it had.
            cell->FontSize = m_dialogFont.pointSize() > 0 ? m_dialogFont.pointSize() : cell->FontSize;
            cell->FontColor = numberOf(m_dialogFontColor);
            cell->FontStyle = (m_dialogFont.bold() ? fsBold : 0) | (m_dialogFont.italic() ? fsItalic : 0) |
                              (m_dialogFont.underline() ? fsUnderline : 0) | (m_dialogFont.strikeOut() ? fsStrikeOut : 0);
            break;
        case 9:
            if (!m_fontSize->currentText().isEmpty()) cell->FontSize = m_fontSize->currentText().toInt();
            break;
        case 10: cell->FontColor = numberOf(PanelColor(10)); break;
        case 11: cell->Format = m_format->currentText(); break;
        case 12: cell->Alignment = m_align->currentIndex(); break;
        default: break;
        }
    }
    if (auto* cale = dynamic_cast<TCaleCellElement*>(&e)) {
        cale->CaleType = m_caleType->currentIndex() == 1 ? QStringLiteral("AVERAGE") : QStringLiteral("SUM");
        // The totals follow the new calculation.
        if (TDataTableElement* detail = m_template ? m_template->GetDetailTable() : nullptr) detail->Refresh();
    }
    if (auto* table = dynamic_cast<TDataTableElement*>(&e)) {
        table->ShowHead = m_tableFlags[0]->isChecked();
        // The head row is an element of its own with its own print flag, so it has to follow
        // ShowHead. A table may have no head row.
        if (TRowElement* head = table->HeadRow()) head->PrintEnable = table->ShowHead;
        table->SetHLineShow(m_tableFlags[1]->isChecked());
        table->SetVLineShow(m_tableFlags[2]->isChecked());
        table->SetMaxRows(m_maxRows->value());
        // The template's detail tables receive the same number, so changing one table's rows a
        // page reaches beyond that table.
        if (m_template) m_template->SetDetailTablesMaxRows(m_maxRows->value());
    }
}

// Carries one property from an edited head cell to a neighbour in its row. The tags mean the same
// as in applyTo, and background and print flag are likewise copied every time, so a new tag has to
// be added in both places. Elements that are not cells are skipped.
void TvqPrintDesignForm::copyTagged(TElement& from, TElement& to, int tag)
{
    auto* a = dynamic_cast<TCellElement*>(&from);
    auto* b = dynamic_cast<TCellElement*>(&to);
    if (!a || !b) return;
    b->BrushColor = a->BrushColor;
    b->PrintEnable = a->PrintEnable;
    switch (tag) {
    case 1: b->BottomVisible = a->BottomVisible; break;
    case 2: b->TopVisible = a->TopVisible; break;
    case 3: b->LeftVisible = a->LeftVisible; break;
    case 4: b->RightVisible = a->RightVisible; break;
    case 5: b->PenWidth = a->PenWidth; break;
    case 6: b->PenColor = a->PenColor; break;
    case 7: b->FontName = a->FontName; break;
    case 8:
        b->FontName = a->FontName;
        b->FontSize = a->FontSize;
        b->FontColor = a->FontColor;
        b->FontStyle = a->FontStyle;
        break;
    case 9: b->FontSize = a->FontSize; break;
    case 10: b->FontColor = a->FontColor; break;
    case 11: b->Format = a->Format; break;
    case 12: b->Alignment = a->Alignment; break;
    default: break;
    }
}

// The common path for every property edit: record, write to the targets, then spread within a head
// row. It does nothing without a current element or while the panel is being filled. Recording
// comes before the first write because undo needs the old values.
void TvqPrintDesignForm::ApplyProperty(int tag)
{
    if (!m_current || m_filling) return;
    TElement* current = m_current;
    TDataTableElement* headOf = tableOfHead(current);
    TRowElement* headRow = headOf ? headOf->HeadRow() : nullptr;
    // One change, undone at once; a head cell stands for its head row,
    // whose cells are listed while the change is recorded.
    std::vector<TElement*> targets = listedElements();
    if (headRow) {
        std::vector<TElement*> cells;
        for (int i = 0; i < headRow->ChildCount(); ++i) cells.push_back(headRow->Child(i));
        // The user's selection is set aside only while the change is recorded and is put back at
        // once. Afterwards just the current cell is written by applyTo, and copyTagged passes the
        // result to its neighbours.
        const std::vector<TElement*> keep = m_panel->SelectionList();
        m_panel->SetSelectionList(cells);
        m_panel->RecordPropertyChange();
        m_panel->SetSelectionList(keep);
        targets = {current};
    } else {
        m_panel->RecordPropertyChange();
    }
    // An element can be shown in the panel while nothing is listed as selected; the edit then goes
    // to that element alone.
    if (targets.empty()) targets = {current};
    for (TElement* e : targets) applyTo(*e, tag);
    if (headRow)
        for (int i = 0; i < headRow->ChildCount(); ++i)
            if (headRow->Child(i) != current) copyTagged(*current, *headRow->Child(i), tag);
    refreshUndoRedo();
    m_panel->update();
    // A number format on a head cell concerns the column below it, so the data are opened again,
    // as ChooseColor does for the background.
    if (headRow && tag == 11) ReopenData();
}

void TvqPrintDesignForm::ChooseColor(int tag)
{
    if (!m_current) return;
    const bool head = isHeadCell(m_current);
    const QColor start = PanelColor(tag);
    // The installed chooser gets the start colour as it is, possibly invalid, while Qt's dialog
    // starts from white in that case. Cancelling gives an invalid colour, which is not applied;
    // taking a colour away is the job of MakeTransparent.
    const QColor chosen = colorChooser() ? colorChooser()(start) : QColorDialog::getColor(start.isValid() ? start : Qt::white, this);
    if (chosen.isValid()) {
        // The button has to be coloured first, because applyTo reads the new colour from it.
        setColorPanel(tag, chosen);
        ApplyProperty(tag);
    }
    // The head's background shows in the table's rows only after the data are laid out again.
    if (head && tag == 0) ReopenData();
}

void TvqPrintDesignForm::ChooseFont()
{
    if (!m_current) return;
    // Takes over what stands in the two boxes, even text typed but not yet applied. A blank or
    // non-numeric size converts to 0 and leaves the size unchanged.
    if (!m_fontName->currentText().isEmpty()) m_dialogFont.setFamily(m_fontName->currentText());
    if (m_fontSize->currentText().toInt() > 0) m_dialogFont.setPointSize(m_fontSize->currentText().toInt());
    QFont font = m_dialogFont;
    QColor color = m_dialogFontColor;
    bool accepted = false;
    if (fontChooser()) {
        accepted = fontChooser()(font, color);
    } else {
        // Qt's font dialog offers no choice of colour here, so the current one is kept. Only an
        // installed chooser can change both.
        font = QFontDialog::getFont(&accepted, font, this);
    }
    if (!accepted) return;
    m_dialogFont = font;
    m_dialogFontColor = color;
    ApplyProperty(8);
    // Tag 8 wrote family, size, colour and style straight from the dialog's font, so the panel's
    // own boxes are refilled from the element.
    ShowElementProperties(m_current);
}

void TvqPrintDesignForm::MakeTransparent()
{
    if (!m_current) return;
    if (auto* table = dynamic_cast<TDataTableElement*>(m_current)) {
        // A std::function is used because the lambda calls itself by name. For a data table it
        // clears the table and every cell nested below it, at any depth; any other shape has only
        // its own background cleared.
        std::function<void(TCellElement&)> clear = [&](TCellElement& c) {
            c.BrushColor = -1;
            for (int i = 0; i < c.ChildCount(); ++i)
                if (auto* child = dynamic_cast<TCellElement*>(c.Child(i))) clear(*child);
        };
        clear(*table);
    } else if (auto* shape = dynamic_cast<TShapeElement*>(m_current)) {
        shape->BrushColor = -1;
    }
    // This change is made without recording it in the panel's history. The flag keeps note of such
    // changes, as it also does for the stacking order, new areas and row spacing.
    m_changedOutsideHistory = true;
    // Needed for more than display: applyTo writes the background button's colour on every call,
    // so a stale colour there would undo the transparency at the next edit of any property.
    ShowElementProperties(m_current);
    m_panel->update();
}

void TvqPrintDesignForm::BringToFront()
{
    // A head cell is refused, as is an empty selection. The test is repeated here because the
    // command can be called without its button.
    if (!m_current || isHeadCell(m_current)) return;
    m_current->BringToFront();
    m_changedOutsideHistory = true;
    m_panel->update();
}

void TvqPrintDesignForm::SendToBack()
{
    if (!m_current || isHeadCell(m_current)) return;
    m_current->SendToBack();
    m_changedOutsideHistory = true;
    m_panel->update();
}

void TvqPrintDesignForm::AddText()
{
    if (!m_template) return;
    // Inside the area that holds the current element.
    for (TElement* e = m_current; e; e = e->Container())
        if (e->ElementKind == QStringLiteral("AREA")) {
            m_panel->SelectElement(e);
            break;
        }
    if (auto* cell = dynamic_cast<TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")))) {
        cell->TextContent = QStringLiteral("文本");
        ShowElementProperties(cell);
    }
    m_panel->update();
}

void TvqPrintDesignForm::AddPageNumber()
{
    auto* cell = dynamic_cast<TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
    if (!cell) return;
    cell->Name = QStringLiteral("PAGENO");
    cell->ShowPageNoText = true;
    cell->TextContent = QStringLiteral("第1页");
    ShowElementProperties(cell);
    m_panel->update();
}

void TvqPrintDesignForm::AddArea()
{
    if (!m_template) return;
    // An area is appended without history.
    auto* area = new TCellElement(false);
    area->ElementKind = QStringLiteral("AREA");
    // Sizes are in hundredths of a millimetre, as PixelsToMM100 in AddPicture shows, so a new area
    // measures 50 by 20 mm.
    area->SetWidth(5000);
    area->SetHeight(2000);
    m_template->AddElement(area);
    m_changedOutsideHistory = true;
    m_panel->SelectElement(area);
}

void TvqPrintDesignForm::AddShape(const QString& className)
{
    if (TElement* e = m_panel->AddNewElement(className)) ShowElementProperties(e);
    m_panel->update();
}

void TvqPrintDesignForm::AddPicture()
{
    if (!m_template) return;
    const QString file = pictureChooser() ? pictureChooser()()
                                          : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                         QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.png *.gif *.ico *.wmf *.emf)"));
    if (file.isEmpty()) return;
    // The file is read before an element is made, so a cancelled choice or an unreadable file
    // leaves no empty picture on the page.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        messageBox(this, QStringLiteral("无法读取文件：") + file, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QByteArray bytes = in.readAll();
    auto* graph = dynamic_cast<TGraphElement*>(m_panel->AddNewElement(QStringLiteral("TGraphElement")));
    if (!graph) return;
    graph->SetPicture(bytes, graphicTypeOf(file));
    // Shown at the picture's own size.
    if (!graph->Picture.isNull()) {
        graph->SetWidth(PixelsToMM100(graph->Picture.width()));
        graph->SetHeight(PixelsToMM100(graph->Picture.height()));
    }
    ShowElementProperties(graph);
    m_panel->SelectElement(graph);
}

void TvqPrintDesignForm::AddMasterFields()
{
    if (!m_template) return;
    TADODataSet& master = m_template->MasterDataSet();
    if (!master.Active() || master.FieldCount() == 0) {
        messageBox(this, QStringLiteral("没有主表字段！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TSelectAddItemsDlg chooser(this);
    chooser.setWindowTitle(QStringLiteral("添加主表字段值"));
    // The printable fields not yet placed (by field or label); every field when that leaves none.
    const QString printable = m_template->GetTableFieldList(m_template->MasterName);
    // The test matters because splitting an empty string gives a list with one empty entry, not an
    // empty list.
    if (!printable.isEmpty()) {
        QStringList left;
        for (const QString& f : printable.split(u',')) {
            const TField* field = master.FindField(f);
            const QString label = field ? field->DisplayLabel().toUpper() : QString();
            bool placed = false;
            // A field counts as placed when some cell refers to it by name or by its label, in any
            // letter case. An empty label is not compared, or every cell without a reference would
            // match.
            for (int i = 0; i < m_template->ElementCount() && !placed; ++i)
                if (auto* c = dynamic_cast<TCellElement*>(m_template->GetElement(i)))
                    placed = c->TextRef.toUpper() == f.toUpper() || (!label.isEmpty() && c->TextRef.toUpper() == label);
            if (!placed) left << f;
        }
        chooser.AllowedFields = left.join(u',');
    }
    chooser.FillFields(master);
    // An empty AllowedFields sets no limit. If the restricted list produced no boxes at all, the
    // limit is lifted and the chooser filled a second time.
    if (chooser.Boxes().isEmpty() && !chooser.AllowedFields.isEmpty()) {
        chooser.AllowedFields.clear();
        chooser.FillFields(master);
    }
    if (!chooser.Execute()) return;
    const QStringList fields = chooser.GetCheckedFieldNames(), labels = chooser.GetCheckedLabels();
    if (fields.isEmpty()) return;
    // Kind and field reference are set before the cell is filled, since the reference tells which
    // field's value to take.
    const auto fillValue = [&](TCellElement& value, const QString& field) {
        value.ElementKind = QStringLiteral("MASTERFIELD");
        value.BottomVisible = true;
        value.TextRef = field;
        value.FillFromDataSet(&master, QString());
    };
    addPairs(
        int(fields.size()), QStringLiteral("TCellElement"),
        [&](TCellElement& label, int i) {
            label.TextContent = labels[i] + u':';
            label.Alignment = 1;
        },
        [&](TCellElement& value, int i) { fillValue(value, fields[i]); });
}

void TvqPrintDesignForm::AddTotals()
{
    TDataTableElement* table = m_template ? m_template->GetDetailTable() : nullptr;
    // The table of the detail group now shown takes precedence over the template's detail table,
    // so totals are offered for the tab the user sees.
    if (TDesignSwitchElement* area = m_template ? m_template->GetDetailArea() : nullptr)
        if (auto* shown = dynamic_cast<TDataTableElement*>(area->FirstOfActiveGroup(QStringLiteral("TDataTableElement")))) table = shown;
    TDataSet* data = table ? table->DataSet() : nullptr;
    if (!data || !data->Active()) {
        messageBox(this, QStringLiteral("没有合计项！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TSelectAddItemsDlg chooser(this);
    chooser.setWindowTitle(QStringLiteral("添加合计值"));
    chooser.AllowedFields = m_template->GetTableFieldList(table->ViewName);
    chooser.FillNumericFields(*data);
    if (!chooser.Execute()) return;
    const QStringList fields = chooser.GetCheckedFieldNames(), labels = chooser.GetCheckedLabels();
    if (fields.isEmpty()) return;
    const auto label = [&](TCellElement& cell, const QString& text) {
        cell.ElementKind = QStringLiteral("DETAILCALCLABEL");
        cell.TextContent = text + u':';
        cell.Alignment = 1;
        // Label and total both carry the table's group name. FillDetailTabs compares it with the
        // shown group to decide whether they are displayed and printed.
        cell.GroupName = table->GroupName;
    };
    const auto total = [&](TCaleCellElement& cell, const QString& field) {
        cell.ElementKind = QStringLiteral("DETAILCALCITEM");
        cell.CaleType = QStringLiteral("SUM");
        cell.TextRef = field;
        cell.BottomVisible = true;
        cell.GroupName = table->GroupName;
        cell.FillFromDataSet(data, QString());
    };
    addPairs(
        int(fields.size()), QStringLiteral("TCaleCellElement"), [&](TCellElement& l, int i) { label(l, labels[i]); },
        [&](TCellElement& v, int i) { total(static_cast<TCaleCellElement&>(v), fields[i]); });
}

// Places label and value cells in one of two ways, depending on the number chosen. The callbacks
// only fill in content; position and insertion are decided here. For several pairs a template must
// be open, which both callers make sure of by returning early.
void TvqPrintDesignForm::addPairs(int count, const QString& valueClass, const std::function<void(TCellElement&, int)>& label,
                                  const std::function<void(TCellElement&, int)>& value)
{
    if (count == 1) {
        // One pair: two steps of their own, the value right of its label.
        auto* l = dynamic_cast<TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
        if (!l) return;
        label(*l, 0);
        auto* v = dynamic_cast<TCellElement*>(m_panel->AddNewElement(valueClass));
        if (!v) return;
        value(*v, 0);
        // Set after the callback, so the value ends up beside the label wherever the panel first
        // placed it. With a label at 100 that is 1600 wide, the value starts at 1720.
        v->SetLeft(l->Left() + l->GetWidth() + 20);
        v->SetTop(l->Top());
        ShowElementProperties(v);
        m_panel->update();
        return;
    }
    // Several: one batch, undone at once.
    TNewCommand* batch = m_panel->BeginNewCommand();
    layOutPairs(
        *m_template, count,
        [&](int i) {
            auto* l = new TCellElement(false);
            label(*l, i);
            return l;
        },
        [&](int i) {
            // The raw pointer is released because the template takes elements that way. valueClass
            // has to name a class the factory knows and that derives from TCellElement, as neither
            // is tested here.
            std::unique_ptr<TElement> made = CreateElementOfClass(valueClass, false);
            auto* v = static_cast<TCellElement*>(made.release());
            value(*v, i);
            return v;
        },
        [batch](TElement* e) { batch->Add(e); });
    m_panel->update();
}

void TvqPrintDesignForm::FillFieldMenu()
{
    m_fieldMenu->clear();
    if (!m_template) return;
    TADODataSet& master = m_template->MasterDataSet();
    if (!master.Active()) return;
    // An empty list means that every field is offered. Names are put in upper case on both sides,
    // so letter case does not matter.
    const QStringList listed = m_template->MasterFieldList.isEmpty() ? QStringList() : m_template->MasterFieldList.toUpper().split(u',');
    for (int i = 0; i < master.FieldCount(); ++i) {
        const TField& f = master.Fields(i);
        if (!listed.isEmpty() && !listed.contains(f.FieldName().toUpper())) continue;
        QAction* entry = m_fieldMenu->addAction(f.DisplayLabel());
        entry->setData(i);
        connect(entry, &QAction::triggered, this, [this, i] {
            // The entry remembers only the field's position and asks for the data set again when
            // clicked, because the data may have been closed or have fewer fields by then.
            TADODataSet& data = m_template->MasterDataSet();
            if (!data.Active() || i >= data.FieldCount()) return;
            const TField& field = data.Fields(i);
            auto* label = dynamic_cast<TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
            if (!label) return;
            label->TextContent = field.DisplayLabel() + u':';
            label->Alignment = 1;
            auto* value = dynamic_cast<TCellElement*>(m_panel->AddNewElement(QStringLiteral("TCellElement")));
            if (!value) return;
            value->ElementKind = QStringLiteral("MASTERFIELD");
            value->TextRef = field.FieldName();
            value->TextContent = field.AsString();
            value->BottomVisible = true;
            value->SetTop(label->Top());
            value->SetLeft(label->Left() + label->GetWidth() + 10);
            m_panel->SelectElement(label);
        });
    }
}

// Offers the table's columns for choice and order. The present head cells come first in their own
// order, then the fields that have no column yet but a label of their own. The chosen names then
// set both the visibility and the sequence of the columns.
void TvqPrintDesignForm::ChooseListFields()
{
    TDataTableElement* table = currentTable();
    TDataSet* data = table ? table->DataSet() : nullptr;
    TRowElement* head = table ? table->HeadRow() : nullptr;
    if (!data || !head) return;
    const QString printable = m_template ? m_template->GetTableFieldList(table->ViewName) : QString();
    const QStringList allowed = printable.isEmpty() ? QStringList() : printable.toUpper().split(u',');
    const auto offered = [&](const QString& field) { return allowed.isEmpty() || allowed.contains(field.toUpper()); };
    TListFieldsDlg dialog(this);
    TSelectItems& items = dialog.SelectItems();
    QStringList headed;
    for (int i = 0; i < head->ChildCount(); ++i) {
        auto* cell = dynamic_cast<TCellElement*>(head->Child(i));
        // Left out are head cells that are no cells of text, refer to no field of the data, are
        // titled "NULL" or are not on the printable list.
        if (!cell || !data->FindField(cell->TextRef) || cell->TextContent == QStringLiteral("NULL") || !offered(cell->TextRef)) continue;
        // Remembers the fields already listed so that the second loop does not offer them twice.
        headed << cell->TextRef.toUpper();
        TSelectItem& item = items.Add();
        item.FieldName = cell->TextRef;
        item.Caption = cell->TextContent;
        item.SetSelected(cell->Visible);
    }
    for (int i = 0; i < data->FieldCount(); ++i) {
        const TField& f = data->Fields(i);
        if (headed.contains(f.FieldName().toUpper()) || !ownLabel(f) || !offered(f.FieldName())) continue;
        TSelectItem& item = items.Add();
        item.FieldName = f.FieldName();
        item.Caption = f.DisplayLabel();
    }
    dialog.Fill();
    if (!dialog.Execute()) return;
    QStringList shown;
    for (TSelectItem* item : items.SelectedItems()) shown << item->FieldName;
    m_panel->RecordPropertyChange();
    // Goes through every field of the data, not only those offered, so a field that was not in the
    // dialog is hidden as well.
    for (int i = 0; i < data->FieldCount(); ++i) {
        TField& f = data->Fields(i);
        f.SetVisible(shown.contains(f.FieldName(), Qt::CaseInsensitive));
    }
    table->Refresh();
    // Runs after Refresh, so that the head matches the new visibility. Moving in ascending order
    // leaves the finished places alone: for A, B, C chosen as C, B, A, the first move gives C, A,
    // B and the second C, B, A.
    for (int i = 0; i < shown.size(); ++i)
        if (TCellElement* cell = table->FindHeadCell(shown[i])) table->MoveColumnTo(cell, i);
    table->Arrange(dmDesign);
    FillColumnMenu();
    m_panel->update();
}

void TvqPrintDesignForm::FillColumnMenu()
{
    m_columnMenu->clear();
    TDataTableElement* table = currentTable();
    TDataSet* data = table ? table->DataSet() : nullptr;
    if (!data) return;
    for (int i = 0; i < data->FieldCount(); ++i) {
        const TField& f = data->Fields(i);
        // Only fields labelled "NULL" are left out. A field whose label equals its name is listed
        // here, though ChooseListFields does not offer it as a new column.
        if (!ownLabel(f) && f.DisplayLabel() == QStringLiteral("NULL")) continue;
        QAction* entry = m_columnMenu->addAction(f.DisplayLabel());
        entry->setCheckable(true);
        entry->setChecked(f.Visible());
        const QString name = f.FieldName();
        connect(entry, &QAction::triggered, this, [this, entry, name](bool on) {
            // Qt has already switched the tick when this runs, so a refused hiding must be ticked
            // again. setChecked does not raise triggered, so this handler is not entered twice.
            if (!SetColumnShown(name, on)) entry->setChecked(true);
        });
    }
}

// Returns false when nothing was changed: no current data table, no data, an unknown field, or an
// attempt to hide the only column left. With two columns shown the first can be hidden; hiding the
// second then finds a count of 1 and is refused.
bool TvqPrintDesignForm::SetColumnShown(const QString& field, bool shown)
{
    TDataTableElement* table = currentTable();
    TDataSet* data = table ? table->DataSet() : nullptr;
    TField* f = data ? data->FindField(field) : nullptr;
    if (!f) return false;
    if (!shown) {
        int visible = 0;
        for (int i = 0; i < data->FieldCount(); ++i) visible += data->Fields(i).Visible() ? 1 : 0;
        // The last shown column stays.
        if (visible <= 1 && f->Visible()) return false;
    }
    f->SetVisible(shown);
    table->Refresh();
    table->Arrange(dmDesign);
    m_panel->update();
    return true;
}

// Rebuilds the tabs from the tables in the detail area, then matches the totals elsewhere on the
// page to the shown group. It leaves m_filling false, so a caller that needs the flag must raise
// it afterwards.
void TvqPrintDesignForm::FillDetailTabs()
{
    m_filling = true;
    while (m_detailTabs->count()) m_detailTabs->removeTab(0);
    TDesignSwitchElement* area = m_template ? m_template->GetDetailArea() : nullptr;
    int current = -1;
    if (area) {
        // Arranged first, because the DesignHide flags read below tell which table is the one
        // shown.
        area->Arrange(dmDesign);
        for (int i = 0; i < area->ChildCount(); ++i) {
            auto* table = dynamic_cast<TDataTableElement*>(area->Child(i));
            if (!table) continue;
            // A table without a description is named after its place in the area: the first child
            // becomes 明细表1.
            const int tab = m_detailTabs->addTab(table->Description.isEmpty() ? QStringLiteral("明细表") + QString::number(i + 1) : table->Description);
            // The group name travels with the tab, so ChooseDetailTab can activate the group
            // without searching for the table again.
            m_detailTabs->setTabData(tab, table->GroupName);
            if (!table->DesignHide) {
                current = tab;
                m_shownGroup = table->GroupName;
            }
        }
    }
    if (current >= 0) m_detailTabs->setCurrentIndex(current);
    m_detailPanel->setVisible(m_detailTabs->count() > 0);
    m_filling = false;
    // If no table is shown, the totals keep the state they had.
    if (!m_template || current < 0) return;
    // The totals of the shown group only.
    std::function<void(TElement*)> walk = [&](TElement* e) {
        // The detail area itself is passed over, so nothing inside it is changed. Outside it,
        // cells are searched at any depth, and totals of other groups are both hidden in the
        // design and kept from printing.
        if (e == area) return;
        if (e->ElementKind == QStringLiteral("DETAILCALCLABEL") || e->ElementKind == QStringLiteral("DETAILCALCITEM")) {
            const bool shown = e->GroupName == m_shownGroup;
            e->DesignHide = !shown;
            e->PrintEnable = shown;
        }
        if (auto* cell = dynamic_cast<TCellElement*>(e))
            for (int i = 0; i < cell->ChildCount(); ++i) walk(cell->Child(i));
    };
    for (int i = 0; i < m_template->ElementCount(); ++i) walk(m_template->GetElement(i));
}

// Makes the tab's group the active one and arranges the area before asking for its table, since
// FirstOfActiveGroup depends on ActiveGroup. If the group has no data table to select, the tabs
// and totals are refreshed directly. An index of -1, for no tab, is ignored.
void TvqPrintDesignForm::ChooseDetailTab(int index)
{
    TDesignSwitchElement* area = m_template ? m_template->GetDetailArea() : nullptr;
    if (!area || index < 0 || index >= m_detailTabs->count()) return;
    area->ActiveGroup = m_detailTabs->tabData(index).toString();
    area->Arrange(dmDesign);
    if (TElement* table = area->FirstOfActiveGroup(QStringLiteral("TDataTableElement")))
        m_panel->SelectElement(table);
    else
        FillDetailTabs();
    m_panel->update();
}

void TvqPrintDesignForm::AlignListed(int tag)
{
    const std::vector<TElement*> listed = listedElements();
    if (listed.size() < 2 || tag < 1 || tag > 11) return;
    m_panel->RecordPropertyChange();
    // Tags 9 to 11 make the widths equal before aligning, so that the right and centre alignment
    // work with the final widths. Widths of 1600, 1500 and 2000 all become 2000 with the long
    // button down, and 1500 with the short one.
    if (tag >= 9) {
        int width = listed.front()->GetWidth();
        for (const TElement* e : listed) width = m_long->isChecked() ? std::max(width, e->GetWidth()) : std::min(width, e->GetWidth());
        for (TElement* e : listed) e->SetWidth(width);
    }
    // The tag's alignment kind is the tag less one.
    m_panel->AlignElements(listed, tag - 1);
    if (tag >= 9)
        for (TElement* e : listed)
            if (e->ElementKind == QStringLiteral("AREA")) e->SetBounds(e->GetBounds());
    m_panel->update();
}

// Created at first use and then kept by the form. Its answers concern the rows last given to
// GroupRows, so that call has to come before CanDecreaseRowSpacing or a change of spacing.
TDelRowSpan* TvqPrintDesignForm::RowSpacer()
{
    if (!m_rowSpacer) m_rowSpacer = std::make_unique<TDelRowSpan>();
    return m_rowSpacer.get();
}

// Picks the menu for the present selection and returns null when none fits. The rows are grouped
// anew each time, because the selection may have changed since the last menu.
QMenu* TvqPrintDesignForm::PopupMenu()
{
    const std::vector<TElement*> listed = listedElements();
    RowSpacer()->GroupRows(listed);
    QMenu* menu = nullptr;
    if (listed.size() < 2) {
        TElement* selected = m_panel->SelectedElement();
        // Tested before the cell, because a data table is itself a cell and would otherwise get
        // the number format entry.
        if (dynamic_cast<TDataTableElement*>(selected)) {
            m_menuMaxRows->setVisible(true);
            m_menuFormat->setVisible(false);
            menu = m_elementMenu;
        } else if (dynamic_cast<TCellElement*>(selected)) {
            m_menuMaxRows->setVisible(false);
            m_menuFormat->setVisible(true);
            menu = m_elementMenu;
        }
    } else {
        const bool spaced = RowSpacer()->CanDecreaseRowSpacing();
        for (QAction* a : m_listMenu->actions()) {
            if (a->isSeparator())
                a->setVisible(spaced);
            else
                a->setEnabled(spaced);
        }
        menu = m_listMenu;
    }
    // Done whether or not a menu was found, so that the press which led here does not go on as a
    // drag.
    m_panel->CancelDrag();
    return menu;
}

void TvqPrintDesignForm::AskNumberFormat()
{
    if (!m_parameterDlg) m_parameterDlg = std::make_unique<TSetParameterDialog>(this);
    m_parameterDlg->AskFormat(m_format->currentText());
    if (!m_parameterDlg->Execute()) return;
    m_format->setCurrentText(m_parameterDlg->FormatBox()->currentText());
    // Has to be called explicitly, because setting the box's text from code does not raise
    // textActivated.
    ApplyProperty(11);
}

void TvqPrintDesignForm::AskMaxRows()
{
    if (!m_parameterDlg) m_parameterDlg = std::make_unique<TSetParameterDialog>(this);
    m_parameterDlg->AskRows(m_maxRows->value());
    if (!m_parameterDlg->Execute()) return;
    // No explicit apply is needed, since the spin box's own signal does it. If the number stays
    // the same no signal comes, and no change is recorded.
    m_maxRows->setValue(m_parameterDlg->RowsBox()->value());
}

void TvqPrintDesignForm::ShowRowSpacing()
{
    QDialog window(this);
    window.setObjectName(QStringLiteral("RowSpacingWindow"));
    window.setWindowTitle(QStringLiteral("调整行间距"));
    window.resize(320, 200);
    auto* layout = new QVBoxLayout(&window);
    auto* more = new QPushButton(QStringLiteral("增加行间距"), &window);
    more->setObjectName(QStringLiteral("btnIncrease"));
    auto* less = new QPushButton(QStringLiteral("减小行间距"), &window);
    less->setObjectName(QStringLiteral("btnDecrease"));
    auto* quit = new QPushButton(QStringLiteral("退出"), &window);
    quit->setObjectName(QStringLiteral("btnQuit"));
    for (QPushButton* b : {more, less, quit}) {
        // Keeps the Enter key from pressing one of the buttons in this dialog.
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    // Runs after every step, so the decrease button goes grey as soon as the rows cannot come any
    // closer.
    const auto update = [this, less] {
        less->setEnabled(RowSpacer()->CanDecreaseRowSpacing());
        m_panel->update();
    };
    connect(more, &QPushButton::clicked, &window, [this, update] {
        RowSpacer()->IncreaseRowSpacing();
        m_changedOutsideHistory = true;
        update();
    });
    connect(less, &QPushButton::clicked, &window, [this, update] {
        RowSpacer()->DecreaseRowSpacing();
        m_changedOutsideHistory = true;
        update();
    });
    connect(quit, &QPushButton::clicked, &window, &QDialog::accept);
    // Grouping comes before the first update, which asks the spacer whether these rows can be
    // moved together.
    RowSpacer()->GroupRows(listedElements());
    update();
    runModal(window);
}

void TvqPrintDesignForm::SetToolsPinned(bool pinned)
{
    m_pinned = pinned;
    m_pin->setVisible(!pinned);
    m_unpin->setVisible(pinned);
    if (pinned) {
        m_pinTimer->stop();
        m_tools->setParent(m_designArea);
        // The cast relies on the design area being laid out by a QHBoxLayout. Position 0 puts the
        // panel at the left of the page.
        static_cast<QHBoxLayout*>(m_designArea->layout())->insertWidget(0, m_tools);
        // Qt hides a widget when its parent is changed, so the panel has to be shown again
        // explicitly.
        m_tools->show();
        return;
    }
    // Floating over the design area's left edge, hidden until the pointer comes.
    m_designArea->layout()->removeWidget(m_tools);
    m_tools->setParent(this);
    m_tools->hide();
    m_pinTimer->start();
}

void TvqPrintDesignForm::TrackPointer(const QPoint& at)
{
    if (m_pinned) return;
    // The panel appears within 4 pixels of the form's left edge and goes once the pointer is past
    // its width. In between nothing changes, so it stays open while in use: with a width of 290, x
    // = 3 shows it, x = 200 keeps it and x = 291 hides it. A negative x, left of the form, also
    // changes nothing.
    if (at.x() <= 4 && at.x() >= 0) {
        const QRect area = m_designArea->geometry();
        // Set on each showing, so the panel follows a resized window. Raising it afterwards puts
        // it above the design area it covers.
        m_tools->setGeometry(area.left(), area.top(), m_tools->width(), area.height());
        m_tools->raise();
        m_tools->show();
    } else if (at.x() > m_tools->width()) {
        m_tools->hide();
    }
}

} // namespace orvia
