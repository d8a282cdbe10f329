// The print design window over a real account set: the tool panel's
// controls change the selected element and its stored form, a head cell
// stands for its head row, the element commands, the columns and detail
// tabs of data tables, the right-button menus with their parameter dialog,
// the row spacing of several elements, the page (orientation, size, paper,
// page setup), the preview and its window, loading through the dialog and
// the floating tool panel; and the window's pictures.

#include "tests/print/BillTemplateFixture.h"

#include "framework/forms/print/TDelRowSpan.h"
#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TListFieldsDlg.h"
#include "framework/forms/print/TPageSetupDlg.h"
#include "framework/forms/print/TSelectAddItemsDlg.h"
#include "framework/forms/print/TSetParameterDialog.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqTemplateSaveDlg.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TTableElement.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>

using namespace orvia;
using namespace orvia::print;
using namespace orvia::testing;

namespace {

// Drives the real design window and then looks at the template behind it. A test presses a button
// or fills a box of the form, and checks the element that t holds, and in places the form read
// back from bytes or the row in the database. Dialogs that would wait for a user are replaced
// through static choosers and runners, which a test sets before the command that opens the dialog
// and TearDown puts back. Lengths are in hundredths of a millimetre, while the page boxes show
// millimetres.
class DesignWindowTest : public BillTemplateTest {
protected:
    void SetUp() override
    {
        // The base may skip the test or fail in its own set-up. Then t and form stay null, which
        // TearDown copes with, as resetting an empty unique_ptr does nothing.
        BillTemplateTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        t = billTemplate();
        t->OpenData(QStringLiteral("TS0001"));
        form = std::make_unique<TvqPrintDesignForm>();
        // The form gets a plain pointer; the fixture keeps the ownership, so t has to outlive
        // form.
        form->SetTemplate(t.get());
        // The window opens data through this callback. It names the same bill as the call above,
        // so what the window opens later agrees with what the test started from. A test that wants
        // other bills changes both.
        form->DataOpener = [](TBillPrintTemplate& tt) { tt.OpenData(QStringLiteral("TS0001")); };
        form->show();
    }
    void TearDown() override
    {
        // These hooks are static and so outlive the form. Many of the lambdas capture a test's
        // locals by reference; left in place, they would be called in a later test with dangling
        // references.
        TvqPrintDesignForm::SetColorChooser({});
        TvqPrintDesignForm::SetFontChooser({});
        TvqPrintDesignForm::SetPictureChooser({});
        TPageSetupDlg::SetRunner({});
        TvqPrintDesignForm::SetWindowRunner({});
        TSetParameterDialog::SetRunner({});
        TListFieldsDlg::SetRunner({});
        TvqTemplateSaveDlg::SetRunner({});
        // The form goes before the template it points to, and both go before the base takes down
        // its own part.
        form.reset();
        t.reset();
        BillTemplateTest::TearDown();
    }
    TDesignPanel* panel() const { return form->Panel(); }
    // Asks the template each time instead of keeping a pointer, because a command or an undo may
    // put another object in the table's place.
    TDataTableElement* lines() const { return t->GetDetailTable(); }
    // The cell of the head row that heads the field.
    TCellElement* headCell(const char* field) const { return lines()->FindHeadCell(QString::fromLatin1(field)); }
    // The template as stored and read back.
    std::unique_ptr<TBillPrintTemplate> storedAndRead() const
    {
        // Goes through bytes and a second template object, so a property that was only changed in
        // memory and not written out shows up as a difference. The caller owns the result.
        auto back = std::make_unique<TBillPrintTemplate>(conn.get());
        back->LoadFromBytes(t->SaveToBytes());
        return back;
    }
    // Every element of the template, containers before their children.
    std::vector<TElement*> everything() const
    {
        std::vector<TElement*> out;
        // A std::function and not a plain lambda, because the walk calls itself by name. It goes
        // down only into TCellElement objects; any other element is listed without looking for
        // children.
        std::function<void(TElement*)> walk = [&](TElement* e) {
            out.push_back(e);
            if (auto* c = dynamic_cast<TCellElement*>(e))
                for (int i = 0; i < c->ChildCount(); ++i) walk(c->Child(i));
        };
        for (int i = 0; i < t->ElementCount(); ++i) walk(t->GetElement(i));
        return out;
    }
    // The elements added since `before` (new elements go into the first area).
    std::vector<TElement*> addedSince(const std::vector<TElement*>& before) const
    {
        // Compares addresses, so it is valid only while the older elements are still the same
        // objects. The result keeps the order of everything(), which lets a test take made[0] for
        // the label and made[1] for the value.
        std::vector<TElement*> out;
        for (TElement* e : everything())
            if (std::find(before.begin(), before.end(), e) == before.end()) out.push_back(e);
        return out;
    }
    // Puts a named element straight into the template, past the window's commands. The template
    // takes over the raw pointer; a test that wants the element gone asks the template to delete
    // it.
    template <class E> E* added(const QString& name)
    {
        E* e = nullptr;
        // Some element classes take a bool in their constructor and others take nothing. The
        // choice is made at compile time, since the branch that doesn't fit the class would not
        // compile.
        if constexpr (std::is_constructible_v<E, bool>)
            e = new E(false);
        else
            e = new E;
        e->Name = name;
        // Left, top, right, bottom: 10 mm from the left and 120 mm down the page, 30 mm wide and 5
        // mm high.
        e->SetBounds({1000, 12000, 4000, 12500});
        t->AddElement(e);
        return e;
    }

    // Declared before form, so that even without TearDown the form would be destroyed first,
    // members being destroyed in reverse order.
    std::unique_ptr<TBillPrintTemplate> t;
    std::unique_ptr<TvqPrintDesignForm> form;
};

// One loop runs all cases: make or pick an element of the case's kind, act on the window, then ask
// the same condition of the live element, of the element read back from bytes, and, negated, of
// the element after everything is undone. A new case needs a line in the table, and its condition
// must be false before the action.
TEST_P(DesignWindowTest, EachControlChangesItsPropertyWhichIsStoredAndUndoneInOneStep)
{
    const QColor red(200, 10, 20);
    const struct Case {
        const char* what;
        // Decides which class the loop creates. The conditions use static_cast without a check, so
        // the kind must give an element of the class that its condition casts to.
        const char* kind; // "cell", "calc", "rect", "table"
        std::function<void(TvqPrintDesignForm&)> act;
        // Asked three times: true on the live element, true on the stored one, false after the
        // undo.
        std::function<bool(TElement&)> holds;
    } cases[] = {
        {"是否打印 off", "cell", [](TvqPrintDesignForm& d) { d.PrintBox()->click(); }, [](TElement& e) { return !e.PrintEnable; }},
        {"bottom border off", "cell", [](TvqPrintDesignForm& d) { d.BorderButton(1)->click(); },
         [](TElement& e) { return !static_cast<TCellElement&>(e).BottomVisible; }},
        {"right border off", "cell", [](TvqPrintDesignForm& d) { d.BorderButton(4)->click(); },
         [](TElement& e) { return !static_cast<TCellElement&>(e).RightVisible && static_cast<TCellElement&>(e).LeftVisible; }},
        {"line width entry 3", "rect",
         [](TvqPrintDesignForm& d) {
             d.LineWidthBox()->setCurrentIndex(3);
             // Setting the index from code does not send activated, which Qt keeps for a choice
             // made by the user. The test therefore sends it by hand, or the window would not hear
             // of the change.
             emit d.LineWidthBox()->activated(3);
         },
         [](TElement& e) { return static_cast<TShapeElement&>(e).PenWidth == 90; }},
        {"line colour", "rect", [](TvqPrintDesignForm& d) { d.ColorPanel(6)->click(); },
         [red](TElement& e) { return static_cast<TShapeElement&>(e).PenColor == NumberOfColor(red); }},
        {"background colour", "cell", [](TvqPrintDesignForm& d) { d.ColorPanel(0)->click(); },
         [red](TElement& e) { return static_cast<TShapeElement&>(e).BrushColor == NumberOfColor(red); }},
        {"text colour", "cell", [](TvqPrintDesignForm& d) { d.ColorPanel(10)->click(); },
         [red](TElement& e) { return static_cast<TCellElement&>(e).FontColor == NumberOfColor(red); }},
        {"font name", "cell",
         [](TvqPrintDesignForm& d) {
             d.FontBox()->setCurrentText(QStringLiteral("DejaVu Serif"));
             // textActivated is likewise sent only for a user's choice, so selecting the text
             // alone would leave the element as it was.
             emit d.FontBox()->textActivated(QStringLiteral("DejaVu Serif"));
         },
         [](TElement& e) { return static_cast<TCellElement&>(e).FontName == QStringLiteral("DejaVu Serif"); }},
        {"font dialog: face, size, colour, style", "cell", [](TvqPrintDesignForm& d) { d.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click(); },
         [red](TElement& e) {
             auto& c = static_cast<TCellElement&>(e);
             // The style is compared with exactly these two flags, so a third one, such as italic,
             // would fail the case as well.
             return c.FontName == QStringLiteral("DejaVu Sans Mono") && c.FontSize == 15 && c.FontColor == NumberOfColor(red) &&
                    c.FontStyle == (fsBold | fsUnderline);
         }},
        {"font size 14", "cell",
         [](TvqPrintDesignForm& d) {
             d.FontSizeBox()->setCurrentText(QStringLiteral("14"));
             emit d.FontSizeBox()->textActivated(QStringLiteral("14"));
         },
         [](TElement& e) { return static_cast<TCellElement&>(e).FontSize == 14; }},
        {"number format", "cell",
         [](TvqPrintDesignForm& d) {
             d.FormatBox()->setCurrentText(QStringLiteral("大写金额"));
             emit d.FormatBox()->textActivated(QStringLiteral("大写金额"));
         },
         [](TElement& e) { return static_cast<TCellElement&>(e).Format == QStringLiteral("大写金额"); }},
        {"centred", "cell",
         [](TvqPrintDesignForm& d) {
             d.AlignBox()->setCurrentIndex(2);
             emit d.AlignBox()->activated(2);
         },
         [](TElement& e) { return static_cast<TCellElement&>(e).Alignment == 2; }},
        {"average", "calc",
         [](TvqPrintDesignForm& d) {
             d.CaleTypeBox()->setCurrentIndex(1);
             emit d.CaleTypeBox()->activated(1);
         },
         [](TElement& e) { return static_cast<TCaleCellElement&>(e).CaleType == QStringLiteral("AVERAGE"); }},
        {"rows a page", "table", [](TvqPrintDesignForm& d) { d.MaxRowsBox()->setValue(20); },
         [](TElement& e) { return static_cast<TDataTableElement&>(e).MaxRows == 20; }},
        {"no horizontal lines, no head", "table",
         [](TvqPrintDesignForm& d) {
             // Two clicks on two different buttons. The condition also wants the vertical lines
             // still there, so that switching off the horizontal ones is shown to leave the others
             // alone.
             d.TableButton(1)->click();
             d.TableButton(0)->click();
         },
         [](TElement& e) {
             auto& table = static_cast<TDataTableElement&>(e);
             return !table.HLineShow() && table.VLineShow() && !table.ShowHead;
         }},
    };
    // Takes the place of the colour dialog for all three colour cases: whatever colour it is
    // started with, it answers red.
    TvqPrintDesignForm::SetColorChooser([red](const QColor&) { return red; });
    // The font chooser answers through its two reference parameters; true stands for an accepted
    // dialog.
    TvqPrintDesignForm::SetFontChooser([red](QFont& font, QColor& color) {
        font = QFont(QStringLiteral("DejaVu Sans Mono"), 15);
        font.setBold(true);
        font.setUnderline(true);
        color = red;
        return true;
    });
    for (const Case& c : cases) {
        const QString name = QStringLiteral("CASE");
        const QString kind = QString::fromLatin1(c.kind);
        TElement* e = nullptr;
        if (kind == QStringLiteral("cell")) {
            auto* cell = added<TCellElement>(name);
            // All borders are switched on first, because the cases click them off. A border that
            // was already off would be switched on by the click.
            cell->LeftVisible = cell->TopVisible = cell->RightVisible = cell->BottomVisible = true;
            e = cell;
        } else if (kind == QStringLiteral("calc")) {
            e = added<TCaleCellElement>(name);
        } else if (kind == QStringLiteral("rect")) {
            e = added<TRectElement>(name);
        } else {
            // The table case uses the bill's own detail table and only lends it the name, so the
            // lookup below works the same way for each kind.
            e = lines();
            e->Name = name;
        }
        panel()->SelectElement(e);
        ASSERT_EQ(form->CurrentElement(), e) << c.what;
        // Making and selecting the element must not count: after this, whatever can be undone
        // comes from the action.
        panel()->ClearUndoHistory();
        c.act(*form);
        // Found again by name, not through e, since the action may have replaced the object. The
        // detail table may not turn up in the lookup by name, so it is asked for directly.
        TElement* now = t->FindElementByName(name);
        if (!now && lines()->Name == name) now = lines();
        ASSERT_NE(now, nullptr) << c.what;
        EXPECT_TRUE(c.holds(*now)) << c.what;
        // Read back before the undo, while the change is still in force.
        auto back = storedAndRead();
        TElement* stored = back->FindElementByName(name);
        if (!stored && back->GetDetailTable() && back->GetDetailTable()->Name == name) stored = back->GetDetailTable();
        ASSERT_NE(stored, nullptr) << c.what;
        EXPECT_TRUE(c.holds(*stored)) << c.what << ": as stored";
        EXPECT_TRUE(panel()->CanUndo()) << c.what;
        while (panel()->CanUndo()) panel()->Undo();
        // The undo may have put a different object back, so the pointers from before it are not
        // used again.
        now = t->FindElementByName(name);
        if (!now) now = lines();
        EXPECT_FALSE(c.holds(*now)) << c.what << ": undone";
        // Each case uses the same name, so the element has to go before the next round, or the
        // lookup could find the old one. The detail table stays and only loses its name.
        if (kind != QStringLiteral("table")) t->DeleteElement(t->FindElementByName(name));
        lines()->Name.clear();
        panel()->ClearSelection();
    }
}

TEST_P(DesignWindowTest, ACancelledColourChangesNothingAndTheTableHeadStandsForItsRow)
{
    TCellElement* qty = headCell("Qty");
    ASSERT_NE(qty, nullptr);
    auto* cell = added<TCellElement>(QStringLiteral("CELL"));
    cell->BrushColor = NumberOfColor(Qt::yellow);
    panel()->SelectElement(cell);
    // The chooser is handed the colour to start from. An invalid QColor is what Qt's colour dialog
    // returns when it is cancelled, and the window has to take it as no answer, not as a colour.
    TvqPrintDesignForm::SetColorChooser([](const QColor& start) {
        EXPECT_EQ(start, QColor(Qt::yellow)) << "preset with the panel's colour";
        return QColor();
    });
    // Without this, steps recorded before the click would make the check for an empty history
    // meaningless.
    panel()->ClearUndoHistory();
    form->ColorPanel(0)->click();
    EXPECT_EQ(cell->BrushColor, NumberOfColor(Qt::yellow));
    EXPECT_FALSE(panel()->CanUndo());

    // A border of one head cell: the whole head row, undone at once.
    TRowElement* head = lines()->HeadRow();
    // With at least three cells the loops below look at neighbours of Qty too, which is the point:
    // one selected head cell changes the whole row.
    ASSERT_GE(head->ChildCount(), 3);
    panel()->SelectElement(qty);
    ASSERT_EQ(form->CurrentElement(), qty);
    EXPECT_TRUE(form->BorderButton(2)->isEnabled());
    form->BorderButton(2)->click(); // top border off
    for (int i = 0; i < head->ChildCount(); ++i) EXPECT_FALSE(static_cast<TCellElement*>(head->Child(i))->TopVisible) << i;
    panel()->Undo();
    // The row is fetched again, as the undo may have rebuilt it. A single Undo has to bring back
    // the border of each cell.
    head = lines()->HeadRow();
    for (int i = 0; i < head->ChildCount(); ++i) EXPECT_TRUE(static_cast<TCellElement*>(head->Child(i))->TopVisible) << i;
}

// Goes through the command buttons in turn on one template: shapes, transparency and order, the
// same on a data table, an area with a text in it, and a picture. The steps build on each other;
// the text, for instance, is expected in the area made just before.
TEST_P(DesignWindowTest, TheElementCommandsAddOrderAndClearElements)
{
    // Shapes of their class, each selected with its properties shown.
    std::vector<TElement*> made;
    const struct {
        const char* button;
        const char* className;
    } shapes[] = {{"btnLine", "TLineElement"}, {"btnRect", "TRectElement"}, {"btnCircle", "TCircleElement"}};
    for (const auto& s : shapes) {
        form->findChild<QPushButton*>(QString::fromLatin1(s.button))->click();
        ASSERT_NE(form->CurrentElement(), nullptr) << s.button;
        EXPECT_EQ(form->CurrentElement()->ClassName(), QString::fromLatin1(s.className));
        EXPECT_TRUE(form->Group(QStringLiteral("Shape"))->isEnabled());
        EXPECT_FALSE(form->Group(QStringLiteral("Font"))->isEnabled()) << "a shape has no text";
        made.push_back(form->CurrentElement());
    }
    // A rectangle of the top level.
    auto* rect = added<TRectElement>(QStringLiteral("RECT"));
    // Any real colour will do here; it makes sure that the -1 below, which stands for no
    // background, comes from the button.
    rect->BrushColor = 255;
    panel()->SelectElement(rect);
    form->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click(); // 透明
    EXPECT_EQ(rect->BrushColor, -1);
    form->findChild<QPushButton*>(QStringLiteral("BitBtnSendBack"))->click();
    // The position in the element list is the stacking order: sending back gives index 0, bringing
    // to the front gives ElementCount() - 1.
    EXPECT_EQ(t->IndexOfElement(rect), 0);
    form->findChild<QPushButton*>(QStringLiteral("BitBtnBringTo"))->click();
    EXPECT_EQ(t->IndexOfElement(rect), t->ElementCount() - 1);

    // A data table: transparent in every cell; it cannot be put in front or behind.
    headCell("Qty")->BrushColor = 255;
    panel()->SelectElement(lines());
    EXPECT_FALSE(form->findChild<QPushButton*>(QStringLiteral("BitBtnBringTo"))->isEnabled());
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("BitBtn15"))->isEnabled()) << "列表字段";
    form->findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    EXPECT_EQ(headCell("Qty")->BrushColor, -1);

    // An area without history; a text put into it.
    panel()->ClearUndoHistory();
    form->findChild<QPushButton*>(QStringLiteral("btnArea"))->click();
    EXPECT_FALSE(panel()->CanUndo()) << "an area cannot be undone";
    // A new area is appended at the top level, so it is the last element. It measures 5000 by
    // 2000, that is 50 by 20 mm.
    auto* area = dynamic_cast<TCellElement*>(t->GetElement(t->ElementCount() - 1));
    ASSERT_TRUE(area && area->ElementKind == QStringLiteral("AREA") && area->GetWidth() == 5000 && area->GetHeight() == 2000);
    form->findChild<QPushButton*>(QStringLiteral("btnText"))->click();
    ASSERT_EQ(area->ChildCount(), 1);
    EXPECT_EQ(static_cast<TCellElement*>(area->Child(0))->TextContent, QStringLiteral("文本"));

    // A picture from a file, at its own size.
    QImage image(38, 19, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString file = files.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(file));
    TvqPrintDesignForm::SetPictureChooser([&] { return file; });
    // Nothing is selected when the picture is made, so the earlier selection has no say in the
    // result.
    panel()->ClearSelection();
    form->findChild<QPushButton*>(QStringLiteral("btnPicture"))->click();
    auto* picture = dynamic_cast<TGraphElement*>(form->CurrentElement());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 1000);
    EXPECT_EQ(picture->GetHeight(), 500);
    picture->Name = QStringLiteral("PICTURE");
    auto back = storedAndRead();
    // The picture may have been put inside an area and not at the top level, so the read-back
    // template is searched through its cells. The first match ends the search. The return type is
    // spelled out because one branch returns a pointer and another nullptr.
    std::function<TGraphElement*(TElement*)> find = [&](TElement* e) -> TGraphElement* {
        if (auto* g = dynamic_cast<TGraphElement*>(e); g && g->Name == QStringLiteral("PICTURE")) return g;
        if (auto* c = dynamic_cast<TCellElement*>(e))
            for (int i = 0; i < c->ChildCount(); ++i)
                if (TGraphElement* g = find(c->Child(i))) return g;
        return nullptr;
    };
    TGraphElement* stored = nullptr;
    for (int i = 0; i < back->ElementCount() && !stored; ++i) stored = find(back->GetElement(i));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Picture.size(), QSize(38, 19)) << "the picture is kept in the stored form";
    TvqPrintDesignForm::SetPictureChooser([] { return QString(); });
    const size_t count = everything().size();
    form->AddPicture();
    EXPECT_EQ(everything().size(), count) << "no file, no picture";
}

// Covers two ways to put master fields on the page. Both make a label and a value, but the chooser
// leaves a gap of 20 between them and the menu one of 10. In between, the layout of the chooser's
// boxes is checked on its own.
TEST_P(DesignWindowTest, OneMasterFieldTakesTwoUndoStepsAndTheFieldMenuAddsAPair)
{
    TADODataSet& master = t->MasterDataSet();
    // The chooser shows display labels, so the field needs a known one for the runner to find its
    // box.
    master.FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));
    TSelectAddItemsDlg::SetRunner([](TSelectAddItemsDlg& dlg) {
        // Sets each box, not just the wanted one, so a box that was ticked beforehand does not add
        // a further field.
        for (QCheckBox* box : dlg.Boxes()) box->setChecked(box->text() == QStringLiteral("摘要"));
        return int(QDialog::Accepted);
    });
    const std::vector<TElement*> before = everything();
    panel()->ClearUndoHistory();
    form->AddMasterFields();
    // This runner is not among those TearDown clears, so the test clears it as soon as the command
    // is done.
    TSelectAddItemsDlg::SetRunner({});
    std::vector<TElement*> made = addedSince(before);
    // One field makes two elements: the label, with a colon added to the display label, and the
    // value, which shows the bill's data and has only its bottom border.
    ASSERT_EQ(made.size(), 2u);
    auto* label = static_cast<TCellElement*>(made[0]);
    auto* value = static_cast<TCellElement*>(made[1]);
    EXPECT_EQ(label->TextContent, QStringLiteral("摘要:"));
    EXPECT_EQ(label->Alignment, 1);
    EXPECT_TRUE(value->BottomVisible && !value->TopVisible && !value->LeftVisible && !value->RightVisible);
    EXPECT_EQ(value->TextContent, QStringLiteral("办公用品"));
    EXPECT_EQ(value->Left(), label->Left() + label->GetWidth() + 20);
    // The label was recorded first and the value second, so one step back leaves one extra element
    // and the second step leaves none.
    panel()->Undo();
    EXPECT_EQ(everything().size(), before.size() + 1) << "the value first";
    panel()->Undo();
    EXPECT_EQ(everything().size(), before.size());
    t->MasterDataSet().FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));

    // The chooser's boxes: rows from (25, 20), the next row 25 lower once a box would start past 550.
    {
        TADODataSet& m = t->MasterDataSet();
        // Long labels make wide boxes, so that the row is certain to run over and the wrapping can
        // be seen.
        for (int i = 0; i < m.FieldCount(); ++i) m.Fields(i).SetDisplayLabel(QStringLiteral("一个相当长的字段标签%1").arg(i));
        TSelectAddItemsDlg chooser;
        chooser.FillFields(m);
        const QList<QCheckBox*> boxes = chooser.Boxes();
        ASSERT_GE(boxes.size(), 3);
        EXPECT_EQ(boxes[0]->pos(), QPoint(25, 20));
        // Within a row a box starts 15 after the end of the one before it.
        EXPECT_EQ(boxes[1]->x(), boxes[0]->x() + boxes[0]->width() + 15);
        int rows = 1;
        for (int i = 1; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i]->x(), 550) << i;
            if (boxes[i]->y() > boxes[i - 1]->y()) {
                ++rows;
                // A box that would start past 550 goes back to x = 25, one line down: the first
                // row is at y = 20, the second at 45, the third at 70.
                EXPECT_EQ(boxes[i]->pos(), QPoint(25, boxes[i - 1]->y() + 25)) << i;
            }
            // The tag numbers the boxes in field order, without starting again on a new row.
            EXPECT_EQ(boxes[i]->property("tag").toInt(), i);
        }
        EXPECT_GE(rows, 2);
        // The long labels have to go before the menu test, which compares its entries with these
        // short texts.
        m.FieldByName(QStringLiteral("BlNo")).SetDisplayLabel(QStringLiteral("BlNo"));
        m.FieldByName(QStringLiteral("Memo")).SetDisplayLabel(QStringLiteral("摘要"));
        for (int i = 0; i < m.FieldCount(); ++i)
            if (m.Fields(i).FieldName() != QStringLiteral("Memo")) m.Fields(i).SetDisplayLabel(m.Fields(i).FieldName());
    }

    // The field menu: restricted to the master field list.
    t->MasterFieldList = QStringLiteral("memo,BlNo");
    form->FillFieldMenu();
    QStringList entries;
    for (QAction* a : form->FieldMenu()->actions()) entries << a->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("BlNo"), QStringLiteral("摘要")}));
    const std::vector<TElement*> beforeMenu = everything();
    // Entry 1 is the one for Memo, as the comparison above has established.
    form->FieldMenu()->actions().at(1)->trigger();
    made = addedSince(beforeMenu);
    ASSERT_EQ(made.size(), 2u);
    value = static_cast<TCellElement*>(made[1]);
    // TextRef holds the field's name and not its label, which ties the value to the data.
    EXPECT_EQ(value->TextRef, QStringLiteral("Memo"));
    EXPECT_EQ(value->ElementKind, QStringLiteral("MASTERFIELD"));
    EXPECT_EQ(value->Left(), made[0]->Left() + made[0]->GetWidth() + 10);
    EXPECT_EQ(form->CurrentElement(), made[0]) << "the label is selected";
}

// First the dialog picks and orders the columns, then the column menu hides them one by one. The
// second half relies on the first: exactly RowNo and Qty are shown when the menu is filled.
TEST_P(DesignWindowTest, TheColumnsOfADataTableAreChosenOrderedAndTheLastStays)
{
    TDataSet* data = lines()->DataSet();
    ASSERT_TRUE(data && data->Active());
    // The field names as the backend gives them (PostgreSQL folds them to lower case).
    const auto real = [&](const char* f) { return data->FieldByName(QString::fromLatin1(f)).FieldName(); };
    for (const char* f : {"ProdNo", "Qty", "RowNo"}) data->FieldByName(QString::fromLatin1(f)).SetDisplayLabel(QString::fromLatin1(f) + QStringLiteral("名"));
    // Starts with just two columns shown, so the dialog's two lists have a known content. The
    // names are compared in the backend's own spelling.
    for (int i = 0; i < data->FieldCount(); ++i) data->Fields(i).SetVisible(QStringList{real("ProdNo"), real("Qty")}.contains(data->Fields(i).FieldName()));
    // Field labels and visibility were changed on the data set behind the table's back; the table
    // has to be refreshed before the dialog is opened.
    lines()->Refresh();
    panel()->SelectElement(lines());
    QStringList hidden, shown;
    TListFieldsDlg::SetRunner([&](TListFieldsDlg& dlg) {
        for (int i = 0; i < dlg.lbUnselect->count(); ++i) hidden << dlg.lbUnselect->item(i)->text();
        for (int i = 0; i < dlg.lbSelected->count(); ++i) shown << dlg.lbSelected->item(i)->text();
        // RowNo shown first, ProdNo hidden.
        TSelectItems& items = dlg.SelectItems();
        items.Find(real("ProdNo"))->SetSelected(false);
        TSelectItem* row = items.Find(real("RowNo"));
        if (!row || !items.Find(real("ProdNo")) || !items.Find(real("Qty"))) return mrCancel;
        row->SetSelected(true);
        // Moves RowNo to the place of Qty, in front of it. The printed order below, RowNo and then
        // Qty, depends on this step.
        items.MoveTo(row, items.Find(real("Qty")));
        return mrOk;
    });
    panel()->ClearUndoHistory();
    form->findChild<QPushButton*>(QStringLiteral("BitBtn15"))->click();
    EXPECT_TRUE(shown.contains(QStringLiteral("ProdNo名")) && shown.contains(QStringLiteral("Qty名"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(hidden.contains(QStringLiteral("RowNo名"))) << hidden.join(u',').toStdString();
    QStringList printed;
    TRowElement* head = lines()->HeadRow();
    // Hidden columns keep a cell in the head row with Visible off, so the count of children says
    // nothing about what is printed and hidden cells have to be left out.
    for (int i = 0; i < head->ChildCount(); ++i)
        if (head->Child(i)->Visible) printed << static_cast<TCellElement*>(head->Child(i))->TextRef;
    EXPECT_EQ(printed, (QStringList{real("RowNo"), real("Qty")}));
    EXPECT_TRUE(panel()->CanUndo());

    // The column menu: one check entry a field; the last shown column stays.
    form->FillColumnMenu();
    QAction* qty = nullptr;
    QAction* rowNo = nullptr;
    for (QAction* a : form->ColumnMenu()->actions()) {
        if (a->text() == QStringLiteral("Qty名")) qty = a;
        if (a->text() == QStringLiteral("RowNo名")) rowNo = a;
    }
    ASSERT_TRUE(qty && rowNo);
    EXPECT_TRUE(qty->isChecked() && rowNo->isChecked());
    // Triggering a checkable action flips its check mark and then runs its handler, so this is the
    // same as a user's click.
    rowNo->trigger();
    EXPECT_FALSE(lines()->FindHeadCell(real("RowNo"))->Visible);
    qty->trigger();
    // The trigger itself took the check mark away. Finding it set means that the window refused to
    // hide the last column and put the mark back.
    EXPECT_TRUE(qty->isChecked()) << "the only shown column cannot be hidden";
    EXPECT_TRUE(lines()->FindHeadCell(real("Qty"))->Visible);
}

// Two detail tables in two groups, each with a total of its own. Choosing a tab makes its group
// active, selects its table and shows the totals of that group while hiding the other's.
TEST_P(DesignWindowTest, DetailTabsShowOneTableAndTheTotalsOfItsGroup)
{
    TDesignSwitchElement* area = t->GetDetailArea();
    lines()->GroupName = QStringLiteral("G1");
    lines()->Description = QStringLiteral("商品明细");
    // The group that is active when a table is added is the one it belongs to; second gets no
    // group name by hand. So G2 is made active just for the insertion, and G1 again afterwards.
    area->ActiveGroup = QStringLiteral("G2");
    auto* second = new TDataTableElement(true);
    area->AddChild(second, true);
    second->SetTableName(QStringLiteral("TestBillRow"));
    area->ActiveGroup = QStringLiteral("G1");
    // One total of each kind, a calculated item and a label, to show that both follow the group.
    auto* totalG1 = added<TCaleCellElement>(QStringLiteral("T1"));
    totalG1->ElementKind = QStringLiteral("DETAILCALCITEM");
    totalG1->GroupName = QStringLiteral("G1");
    auto* totalG2 = added<TCellElement>(QStringLiteral("T2"));
    totalG2->ElementKind = QStringLiteral("DETAILCALCLABEL");
    totalG2->GroupName = QStringLiteral("G2");
    // Filling the tabs already applies the active group, so the totals are right before a tab is
    // touched.
    form->FillDetailTabs();
    QTabBar* tabs = form->DetailTabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("商品明细"));
    // The second table has no description, so its tab gets a general title with its number: index
    // 1 gives 2.
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("明细表2"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Two flags change together: PrintEnable decides about the print, DesignHide about the design
    // view. If only one changed, the design would show something other than the print.
    EXPECT_TRUE(totalG1->PrintEnable && !totalG1->DesignHide);
    EXPECT_TRUE(!totalG2->PrintEnable && totalG2->DesignHide);

    // Unlike activated on a combo box, a tab bar's currentChanged is also sent when code sets the
    // index, so no signal is sent by hand here.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(area->ActiveGroup, QStringLiteral("G2"));
    EXPECT_EQ(form->CurrentElement(), second) << "the group's table is selected";
    EXPECT_TRUE(!totalG1->PrintEnable && totalG1->DesignHide);
    EXPECT_TRUE(totalG2->PrintEnable && !totalG2->DesignHide);
}

TEST_P(DesignWindowTest, TheRightButtonMenuFitsTheSelectionAndItsDialogSetsTheProperty)
{
    auto* cell = added<TCellElement>(QStringLiteral("CELL"));
    panel()->SelectElement(cell);
    // Returns the menu fitted to the selection without opening it, so the test can read the
    // entries. The same menu object serves cells and tables, and entries that don't fit are
    // hidden.
    QMenu* menu = form->PopupMenu();
    ASSERT_EQ(menu, form->ElementMenu());
    QStringList visible;
    for (QAction* a : menu->actions())
        if (a->isVisible()) visible << a->text();
    EXPECT_EQ(visible, QStringList{QStringLiteral("数字格式")});
    // Inside a runner only EXPECT checks are used: the lambda returns an int, and googletest's
    // ASSERT macros need a function that returns void.
    TSetParameterDialog::SetRunner([](TSetParameterDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("设置数字格式"));
        EXPECT_FALSE(dlg.RowsBox()->isVisible());
        dlg.FormatBox()->setCurrentText(QStringLiteral("yyyy-MM-dd"));
        return int(QDialog::Accepted);
    });
    form->AskNumberFormat();
    EXPECT_EQ(cell->Format, QStringLiteral("yyyy-MM-dd"));
    // The box in the tool panel must follow too, or it would go on showing the old format for the
    // selected cell.
    EXPECT_EQ(form->FormatBox()->currentText(), QStringLiteral("yyyy-MM-dd"));

    panel()->SelectElement(lines());
    menu = form->PopupMenu();
    ASSERT_EQ(menu, form->ElementMenu());
    visible.clear();
    for (QAction* a : menu->actions())
        if (a->isVisible()) visible << a->text();
    EXPECT_EQ(visible, QStringList{QStringLiteral("换页行数")});
    TSetParameterDialog::SetRunner([](TSetParameterDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("设置换页行数"));
        EXPECT_EQ(dlg.RowsBox()->value(), 6) << "preset with the table's rows";
        dlg.RowsBox()->setValue(9);
        return int(QDialog::Accepted);
    });
    form->AskMaxRows();
    EXPECT_EQ(lines()->MaxRows, 9);

    panel()->SelectElement(added<TLineElement>(QStringLiteral("LINE")));
    EXPECT_EQ(form->PopupMenu(), nullptr) << "a line has no menu";
}

TEST_P(DesignWindowTest, SeveralListedElementsAreChangedAlignedAndSpacedFromTheirMenu)
{
    // Three cells: lefts 1000, 3000, 6000; widths 1000, 2000, 1500; tops 400 apart.
    std::vector<TElement*> cells;
    // The right edges are therefore 2000, 5000 and 7500. The expected values in the table below
    // are derived from these.
    const int lefts[] = {1000, 3000, 6000}, widths[] = {1000, 2000, 1500};
    for (int i = 0; i < 3; ++i) {
        auto* c = added<TCellElement>(QStringLiteral("C%1").arg(i));
        c->SetBounds({lefts[i], 12000 + 400 * i, lefts[i] + widths[i], 12000 + 400 * i + 300});
        cells.push_back(c);
    }
    // Sets the list directly, in place of clicks with the mouse, and then has the window show the
    // properties. With nullptr it shows those of the first listed element.
    const auto select = [&] {
        panel()->ClearSelection();
        panel()->SetSelectionList(cells);
        form->ShowElementProperties(nullptr);
    };
    select();
    EXPECT_TRUE(form->Group(QStringLiteral("Align"))->isEnabled());
    EXPECT_EQ(form->CurrentElement(), cells[0]) << "the first listed element shows its properties";
    // A property goes to every listed element, in one undo step.
    panel()->ClearUndoHistory();
    form->FontSizeBox()->setCurrentText(QStringLiteral("20"));
    emit form->FontSizeBox()->textActivated(QStringLiteral("20"));
    for (TElement* c : cells) EXPECT_EQ(static_cast<TCellElement*>(c)->FontSize, 20);
    panel()->Undo();
    // 0 is the size a new cell has before one is chosen.
    for (TElement* c : cells) EXPECT_EQ(static_cast<TCellElement*>(c)->FontSize, 0);

    // Tags 1 and 4 move the elements and leave the widths alone. Tags 9 and 11 set a common width
    // first and align afterwards, and the order matters: for tag 11 the width 2000 puts the right
    // edges at 3000, 5000 and 8000, so all align at 8000 and start at 6000. Aligning first would
    // have used 7500.
    const struct {
        int tag;
        // Which of the two width buttons is down. It makes a difference only for the tags that
        // change widths.
        bool longest;
        std::vector<int> lefts, widths;
    } aligns[] = {
        {1, true, {1000, 1000, 1000}, {1000, 2000, 1500}},   // 左对齐
        {4, true, {6500, 5500, 6000}, {1000, 2000, 1500}},   // 右对齐: right edges at 7500
        {9, true, {1000, 1000, 1000}, {2000, 2000, 2000}},   // the longest width, then left
        {9, false, {1000, 1000, 1000}, {1000, 1000, 1000}},  // the shortest width
        {11, true, {6000, 6000, 6000}, {2000, 2000, 2000}},  // the longest, then right edges at 8000
    };
    for (const auto& a : aligns) {
        // Each round starts from the same places and widths, because the round before has moved
        // the elements. The tops are kept.
        for (int i = 0; i < 3; ++i) cells[size_t(i)]->SetBounds({lefts[i], cells[size_t(i)]->Top(), lefts[i] + widths[i], cells[size_t(i)]->Top() + 300});
        select();
        // Clicks only if the wanted button is not down already, so the state does not depend on
        // the round before.
        if (form->LongButton()->isChecked() != a.longest) (a.longest ? form->LongButton() : form->ShortButton())->click();
        EXPECT_NE(form->LongButton()->isChecked(), form->ShortButton()->isChecked()) << "exactly one is down";
        form->AlignButton(a.tag)->click();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cells[size_t(i)]->Left(), a.lefts[size_t(i)]) << "tag " << a.tag << " element " << i;
            EXPECT_EQ(cells[size_t(i)]->GetWidth(), a.widths[size_t(i)]) << "tag " << a.tag << " element " << i;
        }
    }

    // The list menu: rows 400 apart can be spaced; 300 apart they cannot, and its entries are off.
    select();
    QMenu* menu = form->PopupMenu();
    ASSERT_EQ(menu, form->ListMenu());
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // The cells are 300 high, so at this distance they touch and the rows have no room between
    // them.
    for (int i = 0; i < 3; ++i) cells[size_t(i)]->SetTop(12000 + 300 * i);
    // Selected anew so that the window works with the changed positions when the menu is asked
    // for.
    select();
    menu = form->PopupMenu();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            EXPECT_FALSE(a->isVisible());
        else
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    // The row-spacing window: 增加 moves the rows apart, not recorded.
    panel()->ClearUndoHistory();
    // The row-spacing window is passed to the runner before it would wait for a user; its buttons
    // are found by their object names.
    TvqPrintDesignForm::SetWindowRunner([](QDialog& window) {
        auto* less = window.findChild<QPushButton*>(QStringLiteral("btnDecrease"));
        EXPECT_FALSE(less->isEnabled()) << "300 apart";
        window.findChild<QPushButton*>(QStringLiteral("btnIncrease"))->click();
        window.findChild<QPushButton*>(QStringLiteral("btnIncrease"))->click();
        EXPECT_TRUE(less->isEnabled()) << "406 apart";
        return int(QDialog::Accepted);
    });
    form->ShowRowSpacing();
    // Two clicks, and each moves row i by i times 53. So row 1 goes from 12300 to 12406 and row 2
    // from 12600 to 12812: the distance grows from 300 to 406, and the top row stays.
    EXPECT_EQ(cells[1]->Top(), 12300 + 2 * 53);
    EXPECT_EQ(cells[2]->Top(), 12600 + 4 * 53);
    EXPECT_FALSE(panel()->CanUndo()) << "row spacing cannot be undone";
}

// Tests the spacing by itself, without window or database, so it is a plain TEST and runs once.
TEST(RowSpacingTest, RowsFromTheTopMoveApartAndTogetherByTwoPixelsARow)
{
    const struct {
        const char* what;
        std::vector<int> tops;
        // A single element makes no row at all, hence 0 and not 1. The third case gives its tops
        // out of order, and in the last one 1000 and 1262 are 262 apart and fall into one row.
        int rows;
        bool canDecrease;
    } cases[] = {
        {"one element", {1000}, 0, false},
        {"three rows 300 apart", {1000, 1300, 1600}, 3, false},
        {"three rows 400 apart", {1800, 1000, 1400}, 3, true},
        {"within 263 units one row", {1000, 1262, 1700}, 2, true},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<TCellElement>> cells;
        // The spacer works with plain pointers; cells owns the elements and has to live until the
        // round is over.
        std::vector<TElement*> listed;
        for (int top : c.tops) {
            cells.push_back(std::make_unique<TCellElement>(false));
            cells.back()->SetTop(top);
            listed.push_back(cells.back().get());
        }
        TDelRowSpan spacer;
        spacer.GroupRows(listed);
        EXPECT_EQ(int(spacer.Rows().size()), c.rows) << c.what;
        EXPECT_EQ(spacer.CanDecreaseRowSpacing(), c.canDecrease) << c.what;
        // With fewer than two rows there is no distance to change.
        if (c.rows < 2) continue;
        std::vector<int> before;
        // The first element stands for its row. The tops are noted before the step, since the step
        // changes the elements themselves.
        for (const auto& row : spacer.Rows()) before.push_back(row.front()->Top());
        // Also called where it is not allowed, to show that it then moves nothing. Where it is
        // allowed, tops of 1000, 1400 and 1800 become 1000, 1347 and 1694.
        spacer.DecreaseRowSpacing();
        for (size_t i = 0; i < spacer.Rows().size(); ++i)
            EXPECT_EQ(spacer.Rows()[i].front()->Top(), before[i] - (c.canDecrease ? int(i) * 53 : 0)) << c.what << " closer, row " << i;
        // Grouped afresh from the changed tops before the opposite step, and the new tops become
        // the base of the comparison.
        spacer.ClearRows();
        spacer.GroupRows(listed);
        before.clear();
        for (const auto& row : spacer.Rows()) before.push_back(row.front()->Top());
        spacer.IncreaseRowSpacing();
        for (size_t i = 0; i < spacer.Rows().size(); ++i) EXPECT_EQ(spacer.Rows()[i].front()->Top(), before[i] + int(i) * 53) << c.what << " apart, row " << i;
    }
    // A table among them: no rows.
    TCellElement cell(false);
    TTableElement table(false);
    TDelRowSpan spacer;
    spacer.GroupRows({&cell, &table});
    EXPECT_FALSE(spacer.HasRows());
}

// Follows the paper through four ways of changing it, each starting from what the last one left.
// The template's sizes are always those of the page as it lies: in landscape, width and height are
// already swapped.
TEST_P(DesignWindowTest, ThePageFollowsOrientationSizePaperAndPageSetup)
{
    EXPECT_EQ(t->PaperWidth, 21000) << "the preview's paper";
    EXPECT_EQ(form->PageWidthBox()->value(), 210);
    // Landscape: the boxes swap and the template takes the paper.
    form->OrientationButton(1)->click();
    EXPECT_EQ(t->Orientation, 1);
    EXPECT_EQ(form->PageWidthBox()->value(), 297);
    EXPECT_EQ(t->PaperWidth, 29700);
    EXPECT_EQ(t->PaperHeight, 21000);
    // The design panel is the page itself, so its width in pixels has to follow the paper.
    EXPECT_EQ(panel()->width(), MM100ToPixels(29700));
    // A paper type in landscape.
    const int a5 = int(form->PaperCodes().indexOf(QString::number(int(QPageSize::A5))));
    ASSERT_GE(a5, 0);
    form->ChoosePaperType(a5);
    // A5 is 148 by 210 mm. Landscape is still on from above, so the width becomes 210 and the
    // height 148.
    EXPECT_EQ(t->PaperWidth, 21000);
    EXPECT_EQ(t->PaperHeight, 14800);
    // A size typed in.
    form->PageHeightBox()->setValue(100);
    EXPECT_EQ(t->PaperHeight, 10000);
    // The preview draws on the template's paper.
    form->RefreshPreview();
    const QRectF paper = form->Printer()->pageLayout().fullRect(QPageLayout::Millimeter);
    // Compared with a tolerance, because page sizes may be rounded to other units on their way
    // through the printer's layout.
    EXPECT_NEAR(paper.width(), 210, 0.5);
    EXPECT_NEAR(paper.height(), 100, 0.5);
    // Page setup: 25 mm margins to start with, then its paper and orientation.
    TPageSetupDlg::SetRunner([](TPageSetupDlg& dlg) {
        EXPECT_DOUBLE_EQ(dlg.MarginBox(0)->value(), 25);
        EXPECT_DOUBLE_EQ(dlg.MarginBox(3)->value(), 25);
        EXPECT_DOUBLE_EQ(dlg.MarginBox(0)->minimum(), 0);
        dlg.PaperBox()->setCurrentIndex(dlg.PaperBox()->findData(int(QPageSize::A3)));
        emit dlg.PaperBox()->activated(dlg.PaperBox()->currentIndex());
        // The template is in landscape here, yet the dialog shows A3 with its upright height of
        // 420. Orientation is a separate setting in this dialog.
        EXPECT_DOUBLE_EQ(dlg.HeightBox()->value(), 420);
        dlg.PortraitButton()->setChecked(true);
        return int(QDialog::Accepted);
    });
    form->findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
    EXPECT_EQ(t->Orientation, 0);
    EXPECT_EQ(t->PaperWidth, 29700);
    EXPECT_EQ(t->PaperHeight, 42000);
    EXPECT_TRUE(form->OrientationButton(0)->isChecked());
    EXPECT_EQ(form->PageHeightBox()->value(), 420);
    // A size typed in, landscape.
    TPageSetupDlg::SetRunner([](TPageSetupDlg& dlg) {
        // The dialog's size is the upright one: 100 by 150 with landscape chosen gives the
        // template 150 by 100 mm.
        dlg.WidthBox()->setValue(100);
        dlg.HeightBox()->setValue(150);
        dlg.LandscapeButton()->setChecked(true);
        return int(QDialog::Accepted);
    });
    form->PageSetup();
    EXPECT_EQ(t->Orientation, 1);
    EXPECT_EQ(t->PaperWidth, 15000);
    EXPECT_EQ(t->PaperHeight, 10000);
    TPageSetupDlg::SetRunner([](TPageSetupDlg& dlg) {
        dlg.PaperBox()->setCurrentIndex(dlg.PaperBox()->findData(int(QPageSize::A5)));
        emit dlg.PaperBox()->activated(dlg.PaperBox()->currentIndex());
        // The paper was changed inside the dialog before it was cancelled, so the check below
        // shows that nothing of it reaches the template.
        return int(QDialog::Rejected);
    });
    form->PageSetup();
    EXPECT_EQ(t->PaperWidth, 15000) << "cancelled";
}

TEST_P(DesignWindowTest, ThePreviewShowsTheTemplatesPagesAlsoInAWindowOfItsOwn)
{
    // Several bills are given as one string, separated by commas. The opener below names the same
    // two, so that the preview counts both of them.
    t->OpenData(QStringLiteral("TS0001,TS0002"));
    form->DataOpener = [](TBillPrintTemplate& tt) { tt.OpenData(QStringLiteral("TS0001,TS0002")); };
    form->RefreshPreview();
    EXPECT_EQ(form->Preview()->pageCount(), 2) << "one page a bill";
    QStringList zoom;
    for (int i = 0; i < form->ZoomBox()->count(); ++i) zoom << form->ZoomBox()->itemText(i);
    EXPECT_EQ(zoom.front(), QStringLiteral("300%"));
    EXPECT_EQ(form->ZoomBox()->currentText(), QStringLiteral("100%"));
    // The argument is the index in the zoom list: 0 is 300%, a factor of 3.0, and 6 is the entry
    // that fits the page to the width.
    form->ApplyZoom(0);
    EXPECT_DOUBLE_EQ(form->Preview()->zoomFactor(), 3.0);
    form->ApplyZoom(6);
    EXPECT_EQ(form->Preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    int shown = 0;
    TvqPrintDesignForm::SetWindowRunner([&](QDialog& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("打印预览"));
        EXPECT_TRUE(form->Preview()->isVisible());
        // The window shows the form's own preview widget, moved into it, and not a second one.
        // That is why its window() is now the dialog.
        EXPECT_EQ(form->Preview()->window(), &window);
        auto* thumbnails = window.findChild<QPrintPreviewWidget*>(QStringLiteral("Thumbnails"));
        EXPECT_TRUE(thumbnails && thumbnails->isVisible() && thumbnails->pageCount() == 2);
        ++shown;
        return int(QDialog::Accepted);
    });
    form->findChild<QPushButton*>(QStringLiteral("BitBtn9"))->click();
    // Opened a second time on purpose: the preview has to find its way into the window again, and
    // the one PreviewWindow counted below must serve both times.
    form->findChild<QPushButton*>(QStringLiteral("BitBtn9"))->click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(form->findChildren<QDialog*>(QStringLiteral("PreviewWindow")).size(), 1) << "made on first use";
}

TEST_P(DesignWindowTest, LoadingPicksAStoredNameAndWithoutNamesMakesANewTemplate)
{
    int built = 0;
    // Counts how often the window falls back to a new template, without building a real one.
    form->DefaultTemplateBuilder = [&](TBillPrintTemplate&) { ++built; };
    TvqTemplateSaveDlg::SetRunner([](TvqTemplateSaveDlg&) { return int(QDialog::Accepted); });
    form->LoadWithDialog();
    EXPECT_EQ(built, 1) << "no stored template: a new one";
    // Stored by the template itself, past the window, so the window learns of the names only when
    // it loads.
    t->SaveToTable(QStringLiteral("甲"));
    t->SaveToTable(QStringLiteral("乙"));
    QStringList offered;
    TvqTemplateSaveDlg::SetRunner([&](TvqTemplateSaveDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("加载模板"));
        for (int i = 0; i < dlg.NameBox()->count(); ++i) offered << dlg.NameBox()->itemText(i);
        dlg.SetName(QStringLiteral("乙"));
        return int(QDialog::Accepted);
    });
    form->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(form->CurrentTemplateName().toString(), QStringLiteral("乙"));
    EXPECT_EQ(form->StatusLabel()->text(), QStringLiteral("当前套版：乙"));
    EXPECT_EQ(form->TemplateBox()->currentText(), QStringLiteral("乙"));
    // The second button ("新增").
    TvqTemplateSaveDlg::SetRunner([](TvqTemplateSaveDlg&) { return int(QDialog::Rejected); });
    form->LoadWithDialog();
    EXPECT_EQ(built, 2);
    // A new template has no name yet; a null name is how the window tells it from a stored one.
    EXPECT_TRUE(form->CurrentTemplateName().isNull());
}

// Follows what becomes of unsaved changes: Cancel keeps everything, No drops them, and changes
// that leave no trace in the history are asked about as well. Then both templates are deleted,
// down to a new one.
TEST_P(DesignWindowTest, SwitchingAsksAboutChangesAndDeletingShowsTheFirstTemplateLeft)
{
    // Records each message and replies from answers, so no box waits for a user. It is declared
    // before the scope that installs it and therefore outlives it.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope{&boxes};
    t->SaveToTable(QStringLiteral("甲"));
    t->SaveToTable(QStringLiteral("乙"));
    ASSERT_TRUE(form->LoadTemplate(QStringLiteral("甲")));
    form->FillTemplateNames();
    form->AddText();
    ASSERT_TRUE(panel()->CanUndo());
    // Cancel: the template and the box's text stay.
    boxes.answers = {IDCANCEL};
    // The box reacts to its text being set by code too, so this line alone starts the switch and
    // the question.
    form->TemplateBox()->setCurrentText(QStringLiteral("乙"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("套板已改变，是否保存修改？"));
    EXPECT_EQ(form->CurrentTemplateName().toString(), QStringLiteral("甲"));
    // The box had already moved on to the new name when the question was asked, so on Cancel the
    // window has to set it back.
    EXPECT_EQ(form->TemplateBox()->currentText(), QStringLiteral("甲"));
    EXPECT_TRUE(panel()->CanUndo());
    // No: switched without saving, nothing left to undo.
    boxes.answers = {IDNO};
    form->TemplateBox()->setCurrentText(QStringLiteral("乙"));
    EXPECT_EQ(form->CurrentTemplateName().toString(), QStringLiteral("乙"));
    EXPECT_EQ(form->StatusLabel()->text(), QStringLiteral("当前套版：乙"));
    EXPECT_FALSE(panel()->CanUndo());
    // Changes the history does not keep are still changes: switching asks about them too.
    for (const char* button : {"btnArea", "BitBtn3", "BitBtnSendBack", "BitBtnBringTo"}) {
        // Loading again clears the changes left by the round before, so each button starts from an
        // unchanged template.
        ASSERT_TRUE(form->LoadTemplate(QStringLiteral("乙")));
        EXPECT_FALSE(form->HasUnsavedChanges()) << button;
        // Put in past the window, after the check for unsaved changes. It gives the buttons that
        // work on a selection something to act on.
        panel()->SelectElement(added<TRectElement>(QStringLiteral("RECT")));
        form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        // Together these two lines are the rule: HasUnsavedChanges cannot be answered from the
        // undo history alone.
        EXPECT_FALSE(panel()->CanUndo()) << button;
        EXPECT_TRUE(form->HasUnsavedChanges()) << button;
        // Emptied so that the check below sees the question of this round and not an older one.
        boxes.requests.clear();
        boxes.answers = {IDCANCEL};
        form->TemplateBox()->setCurrentText(QStringLiteral("甲"));
        ASSERT_FALSE(boxes.requests.isEmpty()) << button;
        EXPECT_EQ(form->CurrentTemplateName().toString(), QStringLiteral("乙")) << button;
    }
    ASSERT_TRUE(form->LoadTemplate(QStringLiteral("乙")));
    form->FillTemplateNames();
    // Delete, asked with Cancel as the default: the first name left is shown.
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->findChild<QPushButton*>(QStringLiteral("BitBtn10"))->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("您确定删除套板“乙”吗？"));
    // Looked up in the table itself, so the name is known to be gone from the database and not
    // just from the box.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE SuiteName = '乙'")).toInt(), 0);
    EXPECT_EQ(form->CurrentTemplateName().toString(), QStringLiteral("甲"));
    EXPECT_EQ(form->StatusLabel()->text(), QStringLiteral("当前套版：甲"));
    EXPECT_EQ(form->TemplateBox()->count(), 1);
    // The last one deleted: a new template.
    int built = 0;
    form->DefaultTemplateBuilder = [&](TBillPrintTemplate&) { ++built; };
    boxes.answers = {IDOK};
    form->DeleteTemplate();
    EXPECT_TRUE(form->CurrentTemplateName().isNull());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(form->TemplateBox()->count(), 0);
}

// The row is stored first, so that Save has to update it, and then a trigger in the database
// refuses updates. Save must report false and show one message; the stored form stays as it was
// and the window still counts the change as unsaved, so the user can try again.
TEST_P(DesignWindowTest, AFailingSaveShowsItsErrorAndTheStoredRowStays)
{
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope{&boxes};
    t->SaveToTable(QStringLiteral("甲"));
    ASSERT_TRUE(form->LoadTemplate(QStringLiteral("甲")));
    const QString stored = scalar(QStringLiteral("SELECT XML FROM TAF200 WHERE SuiteName = '甲'")).toString();
    // PostgreSQL needs a function for the trigger to call, while the other backend can raise the
    // error in the trigger's own body. Both refuse before the row is changed.
    if (GetParam() == db::Backend::PostgreSQL) {
        direct(QStringLiteral("CREATE FUNCTION refuse_taf200() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'TAF200 is closed'; END $$ "
                              "LANGUAGE plpgsql"));
        direct(QStringLiteral("CREATE TRIGGER taf200_closed BEFORE UPDATE ON TAF200 FOR EACH ROW EXECUTE FUNCTION refuse_taf200()"));
    } else {
        direct(QStringLiteral("CREATE TRIGGER taf200_closed BEFORE UPDATE ON TAF200 BEGIN SELECT RAISE(ABORT, 'TAF200 is closed'); END"));
    }
    form->AddText();
    ASSERT_TRUE(form->HasUnsavedChanges());
    EXPECT_FALSE(form->Save());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("错误"));
    // What the server tells of the failure.
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("数据库操作失败"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT XML FROM TAF200 WHERE SuiteName = '甲'")).toString(), stored);
    // Were the changes marked as saved despite the error, switching templates would drop them
    // without a question.
    EXPECT_TRUE(form->HasUnsavedChanges());
}

// A user's own terms replace parts of a text when it is shown, and TextContent keeps the original.
// Here 客户 is shown as 大客户, so 客户名称 appears as 大客户名称. The new term contains the old one, so
// replacing it twice would show.
TEST_P(DesignWindowTest, TheUsersTermsAreShownButNeverStored)
{
    direct(QStringLiteral("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('客户', '大客户')"));
    LoadIndividuationNames(*conn);
    // The terms are the process's: the next cases start without them.
    struct Forget {
        std::function<void()> work;
        ~Forget() { work(); }
    } forget{[this] {
        direct(QStringLiteral("DELETE FROM TAS186"));
        LoadIndividuationNames(*conn);
    }};
    TCellElement* caption = added<TCellElement>(QStringLiteral("CAPTION"));
    caption->TextContent = QStringLiteral("客户名称");
    t->SaveToTable(QStringLiteral("甲"));
    ASSERT_TRUE(form->LoadTemplate(QStringLiteral("甲")));
    // Loading makes the elements anew, so caption is not used any more and the cell is looked up
    // by its name.
    TCellElement* shown = nullptr;
    for (TElement* e : everything())
        if (e->Name == QStringLiteral("CAPTION")) shown = dynamic_cast<TCellElement*>(e);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ShownText(), QStringLiteral("大客户名称"));
    EXPECT_EQ(shown->TextContent, QStringLiteral("客户名称"));
    // A field's text is the data's own.
    shown->TextRef = QStringLiteral("Memo");
    EXPECT_EQ(shown->ShownText(), QStringLiteral("客户名称"));
    // The reference was set only for the check above; without clearing it, it would be saved with
    // the template.
    shown->TextRef.clear();
    form->AddText();
    ASSERT_TRUE(form->Save());
    const QString stored = scalar(QStringLiteral("SELECT XML FROM TAF200 WHERE SuiteName = '甲'")).toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("客户名称")));
    // This check is needed beside the one before it: 客户名称 is also part of 大客户名称, so finding it
    // does not show that the original text was stored.
    EXPECT_FALSE(stored.contains(QStringLiteral("大客户")));
}

TEST_P(DesignWindowTest, TheUnpinnedToolPanelShowsAtTheLeftEdgeOnly)
{
    EXPECT_TRUE(form->ToolsPinned());
    EXPECT_TRUE(form->ToolPanel()->isVisible());
    form->findChild<QToolButton*>(QStringLiteral("btnUnPin"))->click();
    EXPECT_FALSE(form->ToolsPinned());
    EXPECT_FALSE(form->ToolPanel()->isVisible());
    // The pointer's position is passed in directly, with no real mouse. At x = 2 it is at the left
    // edge, which brings the panel out; it stays while the pointer is over it and goes once the
    // pointer is beyond its width.
    form->TrackPointer({2, 300});
    EXPECT_TRUE(form->ToolPanel()->isVisible());
    form->TrackPointer({100, 300});
    EXPECT_TRUE(form->ToolPanel()->isVisible()) << "still over the panel";
    form->TrackPointer({form->ToolPanel()->width() + 10, 300});
    EXPECT_FALSE(form->ToolPanel()->isVisible());
    form->findChild<QToolButton*>(QStringLiteral("ButtonPin"))->click();
    EXPECT_TRUE(form->ToolPanel()->isVisible());
    // Pinning also moves the panel back among the children of the design area, so it takes up room
    // there again.
    EXPECT_EQ(form->ToolPanel()->parentWidget()->objectName(), QStringLiteral("DesignArea"));
    // The wheel over the design area moves it five steps a notch.
    auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
    // Leaves enough way to go for the bar to move from 20 to 25 without being stopped at its end.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 30);
    scroll->verticalScrollBar()->setValue(20);
    // An angle of 120 is one notch of a usual wheel, and the minus sign means towards the user,
    // that is downwards. The event goes to the viewport, which is where a scroll area gets its
    // wheel events.
    QWheelEvent down(QPointF(50, 50), scroll->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &down);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 25);
}

TEST_P(DesignWindowTest, Screenshots)
{
    // A fixed size keeps the pictures comparable from run to run.
    form->resize(1280, 800);
    panel()->SelectElement(headCell("ProdNo"));
    form->RefreshPreview();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("print-design-tools")).isEmpty());
    TPageSetupDlg::SetRunner([](TPageSetupDlg& setup) {
        EXPECT_FALSE(saveScreenshot(&setup, QStringLiteral("print-design-page-setup")).isEmpty());
        // Rejected, so taking the picture leaves the template's page alone.
        return int(QDialog::Rejected);
    });
    form->PageSetup();
}

// Runs the TEST_P cases for each backend; GetParam() tells a test which one it is on. Without this
// line googletest would have no parameters to run them with.
ORVIA_BOTH_BACKENDS(DesignWindowTest);

} // namespace
