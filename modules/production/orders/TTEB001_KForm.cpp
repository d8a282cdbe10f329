/*
 * Edits the materials of one production-order line in an in-memory dataset and sends them back to
 * the server as one block. Prepare needs OrderBlNo to be set; it fills the product box and has
 * LoadLineMaterials read the line and its rows, which falls back to FillFromBOM when nothing is
 * stored. setEditMode then switches fields and actions between looking and changing. While
 * m_filling is true the handlers of the box and of the edited fields return at once, so code that
 * writes rows in bulk sets it and has to clear it again. m_lineMark, m_lineNum and m_received
 * describe the loaded line and feed the later checks and the save.
 */
#include "modules/production/orders/TTEB001_KForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// What the dialog itself writes into a row, read-only to the user or not.
void assign(TField& f, const Variant& value)
{
    const bool readOnly = f.ReadOnly();
    // A read-only field does not take a write, so the flag is lifted for this one value and then
    // put back as it was found.
    f.SetReadOnly(false);
    f.SetValue(value);
    f.SetReadOnly(readOnly);
}

void inform(QWidget* parent, const QString& text) { messageBox(parent, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

} // namespace

TTEB001_KForm::TTEB001_KForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), Actions(this, QStringLiteral("ActionList1"))
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB001_KForm"));
    setWindowTitle(QStringLiteral("材料清单维护"));
    LabelCaption()->setText(QStringLiteral("材料清单维护"));
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    const struct { const char* name; TFieldType type; int size; const char* label; } columns[] = {
        {"RNo", ftInteger, 0, "行号"},           {"PrdWithinNo", ftWideString, 20, "材料名称"}, {"PrdCode", ftWideString, 50, "材料简称"},
        {"SingleRationNum", ftBCD, 0, "定额数量"}, {"Num", ftBCD, 0, "总量"},                    {"LeadNum", ftBCD, 0, "已领数量"},
        {"DrawWorkingProNo", ftWideString, 20, "领料工序"}, {"AssistMaterialMark", ftInteger, 0, "辅料标识"},
        {"ID", ftWideString, 20, "ID"},          {"RowMark", ftInteger, 0, "行标识"},          {"PrdNm", ftWideString, 500, "材料"},
        {"Memo", ftWideString, 500, "备注"}};
    for (const auto& c : columns) DataSetMaterial.FieldDefs().Add(field(c.name), c.type, c.size);
    // The fields are built here from the definitions above, so labels, visibility and handlers
    // have to be attached afterwards.
    DataSetMaterial.CreateDataSet();
    for (const auto& c : columns) DataSetMaterial.FieldByName(field(c.name)).SetDisplayLabel(QString::fromUtf8(c.label));
    // ID and Memo stay out of sight but go back to the server in saveLineMaterials, so they must
    // remain in the dataset.
    for (const char* hidden : {"ID", "RowMark", "PrdNm", "Memo"}) DataSetMaterial.FieldByName(field(hidden)).SetVisible(false);
    m_textEvents.push_back(DataSetMaterial.FieldByName(field("AssistMaterialMark")).OnGetText.connect([](TField& f, QString& text, bool) {
        text = f.AsInteger() == 1 ? QStringLiteral("辅料") : QStringLiteral("非辅料");
    }));
    m_fieldEvents.push_back(DataSetMaterial.FieldByName(field("PrdWithinNo")).OnChange.connect([this](TField& f) { materialChanged(f); }));
    m_fieldEvents.push_back(DataSetMaterial.FieldByName(field("SingleRationNum")).OnChange.connect([this](TField& f) { rationChanged(f); }));
    // Whether the material may be changed depends on what is issued of the current row, so the
    // lock is worked out again when the cursor moves.
    m_scroll = DataSetMaterial.AfterScroll.connect([this](TDataSet&) { updateLock(); });
    m_source.setDataSet(&DataSetMaterial);

    auto* box = new QVBoxLayout(ClientArea());
    auto* head = new QFormLayout;
    m_products = new QComboBox(ClientArea());
    m_products->setObjectName(QStringLiteral("OrderPrdBox"));
    head->addRow(QStringLiteral("产(半)成品名称:"), m_products);
    for (auto [edit, name, label] : {std::tuple{&EditNum, "EditNum", "数量:"}, {&EditCPRK, "EditCPRK", "成品入库数:"}, {&EditRecord, "EditRecord", "记录数:"}}) {
        *edit = new QLineEdit(ClientArea());
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setReadOnly(true);
        head->addRow(QString::fromUtf8(label), *edit);
    }
    box->addLayout(head);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("DBGridMaterial"));
    m_grid->SetDataSource(&m_source);
    box->addWidget(m_grid);
    // Prepare clears and fills the box under m_filling; without this test a load would start while
    // the box is half filled.
    connect(m_products, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) LoadLineMaterials();
    });

    const auto add = [this](const char* name, const char* caption, std::function<void()> work, const QKeySequence& key = {}) {
        TAction* a = Actions.addAction(field(name), QString::fromUtf8(caption), TagNoRightNeeded, key);
        // An Exception from the work is shown as a message here and ends the action, instead of
        // passing up into the event loop.
        a->OnExecute = [this, work = std::move(work)](TAction*) {
            try {
                work();
            } catch (const Exception& e) {
                inform(this, e.message());
            }
        };
        return a;
    };
    add("ActEdit", "修改", [this] {
        if (m_editing || DataSetMaterial.IsEmpty()) return;
        // m_received is the finished quantity read when the line was loaded; a value other than
        // zero keeps the list closed.
        if (m_received != Currency()) return inform(this, QStringLiteral("当前产(半)成品已办理成品入库，不允许修改材料清单！"));
        setEditMode(true);
    });
    add("ActGetBOM", "取BOM数据", [this] {
        if (!m_editing) return;
        // One issued material is enough to refuse. FillFromBOM overwrites rows by position and
        // leaves LeadNum alone, so an issued quantity would end up beside a different material.
        for (DataSetMaterial.First(); !DataSetMaterial.Eof(); DataSetMaterial.Next())
            if (QuantityOf(DataSetMaterial.FieldByName(field("LeadNum"))) > Currency()) return inform(this, QStringLiteral("本产品已领料，不允许调用BOM数据"));
        if (messageBox(this, QStringLiteral("是否确定用'BOM单的数据'替换'当前产品数据？'"), QStringLiteral("提示"),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        FillFromBOM();
    });
    add("ActOK", "确定", [this] {
        if (!m_editing) return;
        // A row still being typed is posted first, because the validation and the save both walk
        // the dataset.
        if (DataSetMaterial.State() != dsBrowse) DataSetMaterial.Post();
        if (const QString refusal = ValidateMaterials(); !refusal.isEmpty()) return inform(this, refusal);
        // saveLineMaterials has already told the user why it failed; edit mode stays on, so the
        // typed rows can be corrected and stored again.
        if (!saveLineMaterials()) return;
        // Both flags are set before close, since closeEvent would otherwise ask whether to drop
        // the changes just stored.
        m_saved = true;
        m_editing = false;
        if (OpenedForProduct) {
            setModalResult(mrOk);
            close();
            return;
        }
        LoadLineMaterials();
        setEditMode(false);
        // setEditMode clears m_saved, so it is set once more for the reader of Saved().
        m_saved = true;
    });
    add("ActCancel", "取消", [this] {
        if (!m_editing) return;
        if (OpenedForProduct) {
            // The question about giving up the changes comes from closeEvent, so it is not asked
            // here as well.
            close();
            return;
        }
        if (!confirmCancel()) return;
        cancelEdit();
    });
    add("ActClose", "关闭", [this] {
        if (!m_editing) close();
    });
    add("ActDetailAdd", "新增", [this] { if (m_editing) appendRow(); }, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    add("ActdetailDelete", "删除", [this] {
        if (!m_editing || DataSetMaterial.IsEmpty()) return;
        // A material that is already issued stays in the list; the action does nothing for it and
        // shows no message.
        if (QuantityOf(DataSetMaterial.FieldByName(field("LeadNum"))) > Currency()) return;
        DataSetMaterial.Delete();
        renumber();
    }, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    setEditMode(false);
}

TTEB001_KForm::~TTEB001_KForm()
{
    // The handlers capture this and reach into other members, so they are let go before the
    // destruction of the members begins.
    m_scroll = {};
    m_fieldEvents.clear();
    m_textEvents.clear();
}

void TTEB001_KForm::Prepare()
{
    m_filling = true;
    m_products->clear();
    auto lines = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT PrdWithinNo, PrdCode, PrdNm FROM VEB002 WHERE BlNo = :BlNo ORDER BY RowNo"),
                                 {{field("BlNo"), OrderBlNo}});
    for (lines->First(); !lines->Eof(); lines->Next())
        m_products->addItem(lines->Fields(2).AsString(), lines->Fields(0).AsString().trimmed());
    // findData gives -1 for an unknown product and max turns that into 0, so a product that is not
    // in the order opens the first line. An order without lines gets index -1 below.
    const int given = OrderPrdWithinNo.isEmpty() ? 0 : std::max(0, m_products->findData(OrderPrdWithinNo));
    m_products->setCurrentIndex(m_products->count() ? given : -1);
    m_filling = false;
    m_saved = false;
    // The index change above happened under m_filling and loaded nothing, so the load is called
    // here. It must come before setEditMode, whose argument reads the m_received of the loaded
    // line.
    LoadLineMaterials();
    setEditMode(OpenedForProduct && !OrderPrdWithinNo.isEmpty() && m_received == Currency());
}

void TTEB001_KForm::ChooseProduct(const QString& product)
{
    // Changing the index starts LoadLineMaterials through the box's signal. A product missing from
    // the box leaves the current line as it is, and choosing the line already shown reloads
    // nothing.
    const int at = m_products->findData(product);
    if (at >= 0) m_products->setCurrentIndex(at);
}

void TTEB001_KForm::LoadLineMaterials()
{
    m_filling = true;
    while (!DataSetMaterial.IsEmpty()) {
        DataSetMaterial.First();
        DataSetMaterial.Delete();
    }
    const QString product = m_products->currentData().toString();
    auto line = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT RowMark, Num, CPRKNum FROM VEB002 WHERE BlNo = :BlNo AND "
                                                                     "PrdWithinNo = :Prd ORDER BY RowNo"),
                                {{field("BlNo"), OrderBlNo}, {field("Prd"), product}});
    // Without a matching line the mark becomes 0, which keeps the bill-of-materials fallback below
    // from running, and both quantities become zero.
    m_lineMark = line->Eof() ? 0 : line->Fields(0).AsInteger();
    m_lineNum = line->Eof() ? Currency() : QuantityOf(line->Fields(1));
    m_received = line->Eof() ? Currency() : QuantityOf(line->Fields(2));
    EditNum->setText(m_lineNum.toString());
    EditCPRK->setText(m_received.toString());
    // The issued quantity is summed per material over the issues drawn for this line's scheduling
    // bills; COALESCE makes it 0 for a material with no issue.
    auto rows = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT M.ID, M.RowMark, M.PrdWithinNo, P.PrdNm, P.PrdCode, M.SingleRationNum, M.Num, M.DrawWorkingProNo, M.Memo, "
                       "M.AssistMaterialMark, COALESCE(I.LeadNum, 0) AS LeadNum FROM TEB007 M INNER JOIN TAF068 P ON P.PrdWithinNo = M.PrdWithinNo "
                       "LEFT OUTER JOIN (SELECT L.PrdWithinNo, SUM(L.Num) AS LeadNum FROM TEC002 L INNER JOIN TEC001 H ON H.BlKindNo = L.BlKindNo "
                       "AND H.BlNo = L.BlNo INNER JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = "
                       "'TEB003' AND S.ArrangeProType = 0 AND S.ShiftToBlNo = :Issued AND S.ProduceOrderRowMark = :IssuedMark "
                       "GROUP BY L.PrdWithinNo) I ON I.PrdWithinNo = M.PrdWithinNo WHERE M.BlNo = :BlNo AND M.OrderRowMark = :Mark "
                       "ORDER BY M.RowNo, M.ID"),
        {{field("Issued"), OrderBlNo}, {field("IssuedMark"), Variant(m_lineMark)}, {field("BlNo"), OrderBlNo}, {field("Mark"), Variant(m_lineMark)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        DataSetMaterial.Append();
        for (const char* f : {"ID", "RowMark", "PrdWithinNo", "PrdNm", "PrdCode", "SingleRationNum", "Num", "DrawWorkingProNo", "Memo",
                              "AssistMaterialMark", "LeadNum"})
            assign(DataSetMaterial.FieldByName(field(f)), rows->FieldByName(field(f)).Value());
        DataSetMaterial.Post();
    }
    m_filling = false;
    // A line without stored rows shows its bill of materials (stored only by "修改" and "确定").
    if (DataSetMaterial.IsEmpty() && m_lineMark) FillFromBOM();
    renumber();
    DataSetMaterial.First();
    updateLock();
}

// Components overwrite the shown rows from the top. With 3 rows and 5 components, three rows are
// edited and two appended; with 5 rows and 3 components, the last two rows are deleted. Editing in
// place keeps the ID of a row, which the save sends back.
void TTEB001_KForm::FillFromBOM()
{
    const QString product = m_products->currentData().toString();
    m_filling = true;
    try {
        auto parts = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT E.InclusivePrdNo, E.RationNum, E.DrawWorkingProNo, E.Memo, P.AssistMaterialMark, P.PrdNm, "
                                                    "P.PrdCode FROM TEA012 E INNER JOIN TEA011 B ON B.BOMNo = E.BOMNo INNER JOIN TAF068 P ON "
                                                    "P.PrdWithinNo = E.InclusivePrdNo WHERE B.PrdWithinNo = :Prd ORDER BY E.RowNo, E.ID"),
                                     {{field("Prd"), product}});
        DataSetMaterial.First();
        int filled = 0;
        for (parts->First(); !parts->Eof(); parts->Next()) {
            // RecordCount grows with an append just as filled does, so the test stays false once
            // the old rows are used up. With two old rows, the third component compares 2 with 2
            // and is appended.
            if (filled++ < DataSetMaterial.RecordCount()) DataSetMaterial.Edit();
            else DataSetMaterial.Append();
            const Currency ration = QuantityOf(parts->Fields(1));
            // Num is the need of the whole line: a ration of 2.5 on a line of 40 products gives
            // 100. The handlers are silent during the fill, so the total is worked out here and
            // not by rationChanged.
            const std::pair<const char*, Variant> values[] = {
                {"PrdWithinNo", parts->Fields(0).Value()}, {"PrdNm", parts->Fields(5).Value()}, {"PrdCode", parts->Fields(6).Value()},
                {"SingleRationNum", Variant(ration)}, {"Num", Variant(ration * m_lineNum)}, {"DrawWorkingProNo", parts->Fields(2).Value()},
                {"Memo", parts->Fields(3).Value()}, {"AssistMaterialMark", Variant(parts->Fields(4).AsInteger() == 1 ? 1 : 0)}};
            for (const auto& [name, value] : values) assign(DataSetMaterial.FieldByName(field(name)), value);
            if (DataSetMaterial.FieldByName(field("LeadNum")).IsNull()) assign(DataSetMaterial.FieldByName(field("LeadNum")), Variant(Currency()));
            DataSetMaterial.Post();
            DataSetMaterial.Next();
        }
        // Rows left over after the last component go.
        while (DataSetMaterial.RecordCount() > filled) {
            DataSetMaterial.Last();
            DataSetMaterial.Delete();
        }
    } catch (const std::exception&) {
        // Cleared on the failure path too, as the handlers would otherwise ignore what the user
        // types afterwards.
        m_filling = false;
        inform(this, QStringLiteral("取BOM表数据失败"));
        return;
    }
    m_filling = false;
    renumber();
    DataSetMaterial.First();
}

QString TTEB001_KForm::ValidateMaterials()
{
    if (!DataSetMaterial.IsEmpty())
        for (const char* f : {"PrdWithinNo", "SingleRationNum", "DrawWorkingProNo"}) {
            const TField& value = DataSetMaterial.FieldByName(field(f));
            if (value.IsNull() || value.AsString().trimmed().isEmpty()) return QStringLiteral("\"%1\" 没有填写！").arg(value.DisplayLabel());
        }
    // Material numbers are compared trimmed. Rows without a material are passed over, since
    // saveLineMaterials does not store them either.
    QSet<QString> seen;
    for (DataSetMaterial.First(); !DataSetMaterial.Eof(); DataSetMaterial.Next()) {
        const QString material = DataSetMaterial.FieldByName(field("PrdWithinNo")).AsString().trimmed();
        if (material.isEmpty()) continue;
        if (seen.contains(material)) return QStringLiteral("材料清单中不能存在重复的商品！");
        seen.insert(material);
    }
    return {};
}

// Packs the rows into one text of five values parted by tabs, with line feeds between rows. Tabs
// and line feeds inside a value are stripped, because they would shift the columns for the reader.
// The total is not sent, and a newly added row goes out with an empty ID.
bool TTEB001_KForm::saveLineMaterials()
{
    // An appended row left empty is not stored.
    QStringList rows;
    for (DataSetMaterial.First(); !DataSetMaterial.Eof(); DataSetMaterial.Next()) {
        const auto text = [this](const char* f) { return DataSetMaterial.FieldByName(field(f)).AsString().trimmed().remove(u'\t').remove(u'\n'); };
        if (text("PrdWithinNo").isEmpty()) continue;
        rows << QStringList{text("ID"), text("PrdWithinNo"), QuantityOf(DataSetMaterial.FieldByName(field("SingleRationNum"))).toString(),
                            text("DrawWorkingProNo"), text("Memo")}
                    .join(u'\t');
    }
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("TEB001LineMaterials;1"),
                             {{QStringLiteral("@BlNo"), OrderBlNo}, {QStringLiteral("@RowMark"), Variant(m_lineMark)},
                              {QStringLiteral("@Rows"), rows.join(u'\n')}});
    } catch (const std::exception& e) {
        inform(this, QStringLiteral("保存数据失败\n") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TTEB001_KForm::setEditMode(bool on)
{
    m_editing = on;
    m_saved = false;
    m_products->setEnabled(!on);
    m_grid->SetReadOnly(!on);
    m_grid->SetRowSelect(!on);
    // These columns are filled by the dialog through assign, so they stay read-only in edit mode
    // as well. PrdWithinNo is left to updateLock, because its lock depends on the row as well as
    // on the mode.
    for (const char* f : {"RNo", "PrdCode", "Num", "LeadNum", "AssistMaterialMark"}) DataSetMaterial.FieldByName(field(f)).SetReadOnly(true);
    for (const char* f : {"SingleRationNum", "DrawWorkingProNo"}) DataSetMaterial.FieldByName(field(f)).SetReadOnly(!on);
    updateLock();
    Action("ActEdit")->setEnabled(!on);
    Action("ActClose")->setEnabled(!on);
    for (const char* a : {"ActGetBOM", "ActOK", "ActCancel", "ActDetailAdd", "ActdetailDelete"}) Action(a)->setEnabled(on);
}

// Numbers the rows from 1 in their present order and shows the count. The walk ends behind the
// last row, so a caller that needs a certain row moves there afterwards. The former m_filling is
// restored, not cleared, so that a fill in progress would stay silent.
void TTEB001_KForm::renumber()
{
    const bool was = m_filling;
    m_filling = true;
    int n = 0;
    for (DataSetMaterial.First(); !DataSetMaterial.Eof(); DataSetMaterial.Next()) {
        DataSetMaterial.Edit();
        assign(DataSetMaterial.FieldByName(field("RNo")), Variant(++n));
        DataSetMaterial.Post();
    }
    m_filling = was;
    EditRecord->setText(QString::number(n));
}

// An issued material stays what it is.
void TTEB001_KForm::updateLock()
{
    const bool issued = !DataSetMaterial.IsEmpty() && QuantityOf(DataSetMaterial.FieldByName(field("LeadNum"))) > Currency();
    DataSetMaterial.FieldByName(field("PrdWithinNo")).SetReadOnly(!m_editing || issued);
    // Remembered on arrival at a row, so that rationChanged can put the old ration back when it
    // refuses a new one.
    m_previousRation = DataSetMaterial.IsEmpty() ? Currency() : QuantityOf(DataSetMaterial.FieldByName(field("SingleRationNum")));
}

void TTEB001_KForm::appendRow()
{
    DataSetMaterial.Append();
    // LeadNum is set before the ration, because writing the ration runs rationChanged, which
    // compares the new total with what is issued.
    assign(DataSetMaterial.FieldByName(field("LeadNum")), Variant(Currency()));
    assign(DataSetMaterial.FieldByName(field("SingleRationNum")), Variant(Currency()));
    DataSetMaterial.Post();
    renumber();
    // renumber has left the cursor at the end, so it is brought back to the appended row before
    // the lock is worked out for it.
    DataSetMaterial.Last();
    updateLock();
}

void TTEB001_KForm::materialChanged(TField& f)
{
    if (m_filling) return;
    m_filling = true;
    auto product = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PrdCode, PrdNm, AssistMaterialMark FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                   {{field("Prd"), f.AsString().trimmed()}});
    // A number without a product record is not refused here; it blanks code and name and counts as
    // no auxiliary material.
    assign(DataSetMaterial.FieldByName(field("PrdCode")), product->Eof() ? Variant::null() : product->Fields(0).Value());
    assign(DataSetMaterial.FieldByName(field("PrdNm")), product->Eof() ? Variant::null() : product->Fields(1).Value());
    assign(DataSetMaterial.FieldByName(field("AssistMaterialMark")), Variant(!product->Eof() && product->Fields(2).AsInteger() == 1 ? 1 : 0));
    m_filling = false;
    // m_filling is off again, so this write runs rationChanged and fills Num: a new material on a
    // line of 40 gets ration 1 and total 40. A ration already entered is kept.
    if (QuantityOf(DataSetMaterial.FieldByName(field("SingleRationNum"))) == Currency())
        assign(DataSetMaterial.FieldByName(field("SingleRationNum")), Variant(Currency::fromInt(1)));
}

void TTEB001_KForm::rationChanged(TField& f)
{
    if (m_filling) return;
    const Currency total = m_lineNum * QuantityOf(f);
    // On a line of 100 with 250 issued, lowering the ration from 3 to 2 gives a total of 200, so 3
    // is put back. A ration of 2.5 gives 250 and passes.
    if (QuantityOf(DataSetMaterial.FieldByName(field("LeadNum"))) > total) {
        m_filling = true;
        // Written under m_filling, since putting the ration back would otherwise call this handler
        // again.
        assign(f, Variant(m_previousRation));
        m_filling = false;
        inform(this, QStringLiteral("该材料已领料，'总量'不能小于'已领数量'!"));
        return;
    }
    m_filling = true;
    assign(DataSetMaterial.FieldByName(field("Num")), Variant(total));
    m_filling = false;
    m_previousRation = QuantityOf(f);
}

bool TTEB001_KForm::confirmCancel()
{
    // The second button is the default, so pressing Enter answers no and keeps the changes.
    return messageBox(this, QStringLiteral("您确实要取消吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TTEB001_KForm::cancelEdit()
{
    // The pending row is dropped first, because LoadLineMaterials deletes the shown rows and reads
    // the stored ones anew.
    if (DataSetMaterial.State() != dsBrowse) DataSetMaterial.Cancel();
    m_editing = false;
    LoadLineMaterials();
    setEditMode(false);
}

void TTEB001_KForm::closeEvent(QCloseEvent* event)
{
    if (m_editing && !m_saved) {
        // Ignoring the event keeps the window open with its edits. After a yes the edit ends here,
        // so a further close does not ask again.
        if (!confirmCancel()) {
            event->ignore();
            return;
        }
        if (DataSetMaterial.State() != dsBrowse) DataSetMaterial.Cancel();
        m_editing = false;
    }
    TvqDialog::closeEvent(event);
}

} // namespace orvia::modules::production
