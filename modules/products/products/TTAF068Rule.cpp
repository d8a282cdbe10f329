/*
 * Checks and completes a product record around its saving and deletion, and maintains the
 * categories and the class tree that products hang on. BeforeSave refuses bad records, AppendSave
 * and EditSave clear fields that do not apply and post the master row, and the two After hooks
 * write what depends on the saved product, namely pictures and the rename log. The hooks work on
 * the master dataset, while the free functions at the end take a connection. Of those,
 * FindOrCreateCategory and MoveProductClass open an operation scope of their own and commit it as
 * their last write step.
 */
#include "modules/products/products/TTAF068Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

namespace {
// Lets a class without a parent be stored with a null parent instead of an empty text.
Variant nullIfEmpty(const QString& text) { return text.isEmpty() ? Variant::null() : Variant(text); }
} // namespace

// The pictures are not handed to the base class; SavePictures writes them itself. The pointer may
// be null.
TTAF068Rule::TTAF068Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list, TADODataSet* pictures)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_pictures(pictures)
{
}

TADODataSet& TTAF068Rule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

void TTAF068Rule::BeforeSave()
{
    // A deletion needs neither complete fields nor a unique code, so it goes straight to the base
    // class.
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& m = master();
        if (m.State() == dsBrowse) m.Edit();
        // The switch decides how a product is classified: when on, the category is required; when
        // off, the category is cleared and the class is required instead.
        if (IsFunctionInUse(QStringLiteral("50"), Connection())) {
            checks::CheckRequiredFields(m, QStringLiteral("PrdNm,PrdCode,MainMeasUnitNo,BrdClsNo"));
        } else {
            m.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant::null());
            checks::CheckRequiredFields(m, QStringLiteral("PrdNm,PrdCode,MainMeasUnitNo,PrdClsNo"));
        }
        const TField& rate = m.FieldByName(QStringLiteral("Taxrate"));
        // The rate is a fraction: 0.13 and 1.0 pass, 13 is refused, and an empty rate is allowed.
        if (!rate.IsNull() && rate.AsFloat() > 1.0) throw EDatabaseError(QStringLiteral("税率不能超过1.0 ！"));
        // The record's own number is excluded, otherwise an edit that keeps its code would collide
        // with itself.
        auto same = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT TOP 1 PrdWithinNo FROM TAF068 WHERE PrdCode = :Code AND PrdWithinNo <> :No"),
                                    {{QStringLiteral("Code"), Variant(fieldText(m, QStringLiteral("PrdCode")))},
                                     {QStringLiteral("No"), Variant(fieldText(m, QStringLiteral("PrdWithinNo")))}});
        if (!same->IsEmpty()) throw EDatabaseError(UniqueCodeMessage);
    }
    TDescribedRule::BeforeSave();
}

void TTAF068Rule::AppendSave()
{
    TADODataSet& m = master();
    if (m.State() == dsBrowse) m.Edit();
    // No series is stored as null, not as empty text.
    if (fieldText(m, QStringLiteral("PrdCatenaNo")).isEmpty()) m.FieldByName(QStringLiteral("PrdCatenaNo")).SetValue(Variant::null());
    // A serial group has meaning only while the product is managed by serial number, so it goes
    // when the mark is off; EditSave keeps the same rule.
    if (!m.FieldByName(QStringLiteral("ListNoManageMark")).AsBoolean()) m.FieldByName(QStringLiteral("ListNoGroup")).SetValue(Variant::null());
    // Posted before the base class saves, so that it finds the cleared fields in the row.
    if (m.State() != dsBrowse) m.Post();
    TDescribedRule::AppendSave();
}

void TTAF068Rule::EditSave()
{
    TADODataSet& m = master();
    // Edit mode is entered only when there is a group to clear, so a record in browse state with
    // nothing to correct is not touched.
    if (!m.FieldByName(QStringLiteral("ListNoManageMark")).AsBoolean() && !m.FieldByName(QStringLiteral("ListNoGroup")).IsNull()) {
        if (m.State() == dsBrowse) m.Edit();
        m.FieldByName(QStringLiteral("ListNoGroup")).SetValue(Variant::null());
    }
    if (m.State() != dsBrowse) m.Post();
    TDescribedRule::EditSave();
}

void TTAF068Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    SavePictures();
}

void TTAF068Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    const QString name = fieldText(master(), QStringLiteral("PrdNm"));
    // OldPrdNm must hold the name from before the edit; when it is empty nothing is logged. Going
    // from "Lamp " to "Lamp" is no rename because the old name is trimmed for the comparison,
    // while going to "Lamp 2" logs "Lamp ".
    if (!OldPrdNm.isEmpty() && name != OldPrdNm.trimmed())
        WriteNameChangeLog(OldPrdWithinNo.isEmpty() ? fieldText(master(), QStringLiteral("PrdWithinNo")) : OldPrdWithinNo, OldPrdNm);
    SavePictures();
}

// Only the old name is logged, since the new one stands in the product row. The time is the
// database server's day as yyyy-mm-dd, without a time of day, so HandleTime does not order two
// renames made on one day.
void TTAF068Rule::WriteNameChangeLog(const QString& prdWithinNo, const QString& oldName)
{
    bills::execute(*Connection(),
                   QStringLiteral("INSERT INTO TAS061 (NoType, No, PrimaryName, HandlerNo, HandleTime) "
                                  "VALUES ('1', :No, :Name, :Handler, CONVERT(varchar(10), GETDATE(), 120))"),
                   {{QStringLiteral("No"), Variant(prdWithinNo)},
                    {QStringLiteral("Name"), Variant(oldName)},
                    {QStringLiteral("Handler"), Variant(OperatorNo)}});
}

void TTAF068Rule::SavePictures()
{
    if (!m_pictures || !m_pictures->Active()) return;
    const QString number = fieldText(master(), QStringLiteral("PrdWithinNo"));
    int position = 0;
    m_pictures->First();
    while (!m_pictures->Eof()) {
        ++position;
        // Numbers the pictures from 1 in their current order: if the second of three was removed,
        // the remaining 1 and 3 become 1 and 2. Pictures without this product's number receive it
        // here, and rows already right are not posted.
        if (fieldText(*m_pictures, QStringLiteral("PrdWithinNo")) != number
            || m_pictures->FieldByName(QStringLiteral("ListSn")).AsInteger() != position) {
            m_pictures->Edit();
            m_pictures->FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(number));
            m_pictures->FieldByName(QStringLiteral("ListSn")).SetValue(Variant(position));
            m_pictures->Post();
        }
        m_pictures->Next();
    }
    // One parameterised statement a row: the JPEG data cannot travel as a literal in a batch text.
    WriteDataSet(*m_pictures, QStringLiteral("TBE001"), QStringLiteral("ID"),
                 QStringLiteral("PrdWithinNo,PictureName,PictureText,ListSn"), 0);
}

void TTAF068Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString number = fieldText(master(), QStringLiteral("PrdWithinNo"));
    // Refused whole inside the delete's batch while stock, bills or other records name it.
    queueGoodsCheck(*Connection(), QStringLiteral("TAF068"), number, QStringLiteral("DELETE"));
    const bills::SqlArgs no{{QStringLiteral("No"), Variant(number)}};
    // The pictures are found by the product's number, so they are removed along with it.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBE001 WHERE PrdWithinNo = :No"), no);
    // Stock rows are the server's: it takes the empty ones in the same batch.
    bills::callProcedure(*Connection(), QStringLiteral("ClearProductStockRows;1"),
                         {{QStringLiteral("@PrdWithinNo"), Variant(number)}});
}

// Looks the pair up, creates it if absent, then looks it up again. The result is empty when the
// brand or the class does not exist, so callers must be ready for that.
QString FindOrCreateCategory(TADOConnection& connection, const QString& brdNo, const QString& clsNo)
{
    const QString sqlText = QStringLiteral("SELECT BrdClsNo FROM TAF075 WHERE BrdNo = :Brand AND ClsNo = :Cls");
    const bills::SqlArgs pair{{QStringLiteral("Brand"), Variant(brdNo)}, {QStringLiteral("Cls"), Variant(clsNo)}};
    const auto existing = [&] {
        auto rows = bills::openRows(connection, sqlText, pair);
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
    };
    if (QString found = existing(); !found.isEmpty()) return found;
    // Drawn before the scope opens; the number stays unused if the insert adds no row.
    const QString number = NewCategoryNumber(connection);
    try {
        TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF075"), AppendHandle));
        InsertCategory(connection, number, brdNo, clsNo);
        tx.commit();
    } catch (const std::exception& e) {
        // Another client made the pair meanwhile: its category is the one.
        if (!isUniqueViolation(e)) throw;
    }
    // Read back instead of returning the drawn number, because the row may be another client's or
    // may not have been inserted at all.
    return existing();
}

QString NewCategoryNumber(TADOConnection& connection)
{
    Variant drawn;
    TBillNumber(&connection, QStringLiteral("TAF075"), 2).GetSaveBillNo(1, drawn);
    return drawn.toString();
}

// Selects one brand row and one class row and joins their texts: brand "North" and class "Lamps"
// give "NorthLamps", and a missing code counts as empty. If either row is absent, or the pair
// already has a category, nothing is inserted and no error is raised.
void InsertCategory(TADOConnection& connection, const QString& number, const QString& brdNo, const QString& clsNo)
{
    bills::execute(connection,
                   QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsName, BrdClsCode, BrdNo, ClsNo, PlanMark, StopUseState) "
                                  "SELECT :No, B.PrdBrdNm || K.ClsName, ISNULL(B.PrdBrdCode, '') || ISNULL(K.ClsCd, ''), "
                                  "B.PrdBrdNo, K.ClsNo, 0, 1 FROM TAF064 B, TAF067 K WHERE B.PrdBrdNo = :Brand AND K.ClsNo = :Cls "
                                  "AND NOT EXISTS (SELECT 1 FROM TAF075 C WHERE C.BrdNo = :Brand2 AND C.ClsNo = :Cls2)"),
                   {{QStringLiteral("No"), Variant(number)}, {QStringLiteral("Brand"), Variant(brdNo)}, {QStringLiteral("Cls"), Variant(clsNo)},
                    {QStringLiteral("Brand2"), Variant(brdNo)}, {QStringLiteral("Cls2"), Variant(clsNo)}});
}

bool ClassHasChildren(TADOConnection& connection, const QString& clsNo)
{
    return !bills::openRows(connection, QStringLiteral("SELECT TOP 1 ClsNo FROM TAF067 WHERE ParentClsNo = :Cls"),
                            {{QStringLiteral("Cls"), Variant(clsNo)}})
                ->IsEmpty();
}

// The answer is a refusal text, empty when the class is free; the text becomes the error message.
void CheckClassNotReferenced(TADOConnection& connection, const QString& clsNo)
{
    if (const QString refusal = askGoodsRecord(connection, QStringLiteral("TAF067"), clsNo, QStringLiteral("CHILD"));
        !refusal.isEmpty())
        throw EDatabaseError(refusal);
}

void MoveProductClass(TADOConnection& connection, const QString& clsNo, const QString& newParent)
{
    // A target of "-2" or an empty class is ignored without an error.
    if (newParent == u"-2" || clsNo.isEmpty()) return;
    // "-1" means the top level, kept here as an empty parent and written as null.
    const QString parent = newParent == u"-1" ? QString() : newParent;
    // A parent without children is about to stop being a lowest class, so it must not be
    // referenced as one. A parent that already has children is not asked.
    if (!parent.isEmpty() && !ClassHasChildren(connection, parent)) CheckClassNotReferenced(connection, parent);
    auto old = bills::openRows(connection, QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = :Cls"),
                               {{QStringLiteral("Cls"), Variant(clsNo)}});
    // Read before the update overwrites it, as the marks of the old parent are needed below. A
    // missing row or a null parent gives an empty text.
    const QString oldParent = old->IsEmpty() || old->Fields(0).IsNull() ? QString() : old->Fields(0).AsString().trimmed();
    TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF067"), ModifyHandle));
    // The new parent must be written before the paths are rebuilt, since those follow ParentClsNo.
    bills::execute(connection, QStringLiteral("UPDATE TAF067 SET ParentClsNo = :Parent WHERE ClsNo = :Cls"),
                   {{QStringLiteral("Parent"), nullIfEmpty(parent)}, {QStringLiteral("Cls"), Variant(clsNo)}});
    // One call moves the paths of the class and of its whole subtree.
    ExecUpdateTreePath(QStringLiteral("TAF067"), QStringLiteral("ClsNo"), Variant(clsNo), QStringLiteral("ClsName"),
                       QStringLiteral("ParentClsNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), &connection);
    // Checked again on the server over the rows as moved; then both parents' marks.
    if (!parent.isEmpty()) queueGoodsCheck(connection, QStringLiteral("TAF067"), clsNo, QStringLiteral("SAVE"));
    // Moving 111 from 11 to 12 may take the last child from 11 and give 12 its first, so both are
    // passed; a top-level side is an empty text.
    queueLastClassMarks(connection, {oldParent, parent});
    tx.commit();
}

} // namespace orvia::modules::products
