/*
 * Turns the rows moved between a picker's two lists into categories made or removed in TAF075.
 * Each SaveRelation reads the moved keys, builds pairs of brand and class, and passes them to
 * saveCategories, which does the writing. The brand picker first checks its removals and may ask
 * the user about them. Exceptions end in showFailure, whose false becomes the result of
 * SaveRelation.
 */
#include "modules/products/categories/TCategoryPickerForms.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/CheckSql.h"
#include "framework/data/datamodules/ProductCodeDeletion.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TTAF068RelaQueryFrm.h"
#include "modules/products/products/TTAF068Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::products {

namespace {

// Exactly 500 rows pass without a question, 501 ask, and only Yes goes on, with No as the default
// button. The count is of the whole chosen list, not just of the rows moved.
bool confirmLargeSave(QWidget* owner, TDataSet& chosen)
{
    return !chosen.Active() || chosen.RecordCount() <= 500
           || messageBox(owner, QStringLiteral("已选数据的记录数大于500，有可能导致保存失败，是否继续？"), QStringLiteral("提示"),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                  == IDYES;
}

// Lets SaveRelation leave out a table the account schema doesn't have, since a query naming it
// would fail.
bool hasTable(const char* name) { return schema::Schema::accountSet().table(QLatin1String(name)) != nullptr; }

} // namespace

TCategoryPickerForm::TCategoryPickerForm(QWidget* owner, QString name, QString code, QString number, const char* editName,
                                         const char* editCaption)
    : TSimpleRelatFrom(owner), m_name(std::move(name)), m_code(std::move(code)), m_number(std::move(number))
{
    auto* top = new QHBoxLayout(RelatTopPanel);
    top->addWidget(new QLabel(QString::fromUtf8(editCaption), RelatTopPanel));
    NameEdit = new QLineEdit(RelatTopPanel);
    NameEdit->setObjectName(QString::fromLatin1(editName));
    top->addWidget(NameEdit);
    top->addStretch();
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
    // The typed text anywhere in the code or the name, as a LIKE of it reads on the server.
    AllDataSet.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        // The text is read anew for each row, so the handler keeps no state. " ab " finds the code
        // "XAB1": blanks at the ends and case don't count. A row already turned down by an earlier
        // handler stays out, and an empty edit lets the others through.
        const QString typed = NameEdit->text().trimmed();
        if (!accept || typed.isEmpty()) return;
        accept = false;
        for (const QString& field : FilterFields())
            if (fieldText(row, field).contains(typed, Qt::CaseInsensitive)) accept = true;
    });
}

// Both lists are read again from the database, so moves that weren't saved are dropped. The typed
// text stays in the edit, hence the filter is applied once more at the end.
void TCategoryPickerForm::ActCancelExecute()
{
    TSimpleRelatFrom::ActCancelExecute();
    LoadRelationList(AllDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetCandidateWhere());
    LoadRelationList(SelDataSet, SourceSQL, GetOrderBy(), VisibleFields, GetSelectedWhere());
    FilterCandidates(true);
}

void TCategoryPickerForm::saveCategories(const std::vector<std::pair<QString, QString>>& added,
                                         const std::vector<SqlStatement>& removals)
{
    TADOConnection& c = DataModule()->DBConn;
    // The numbers first: a transaction holds only the writes.
    QStringList numbers;
    for (std::size_t i = 0; i < added.size(); ++i) numbers << NewCategoryNumber(c);
    // A save with any removal is entered as a modification, even if it adds categories too; only
    // pure additions count as an append.
    TOperationScope scope(c, goodsOperation(c, QStringLiteral("TAF075"), removals.empty() ? AppendHandle : ModifyHandle));
    for (const SqlStatement& s : removals) bills::execute(c, s.text, s.args);
    // numbers[i] belongs to added[i], so both lists must keep their order. An exception in any
    // statement leaves the method before the commit.
    for (std::size_t i = 0; i < added.size(); ++i) InsertCategory(c, numbers[int(i)], added[i].first, added[i].second);
    scope.commit();
}

// Always returns false, so a catch block can show the box and end the save in one statement. The
// program's own exceptions carry a ready QString; the text of others is read as UTF-8.
bool TCategoryPickerForm::showFailure(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    MessageBox(this, QStringLiteral("设置失败：\r\n") + (own ? own->message() : QString::fromUtf8(error.what())), QStringLiteral("提示"),
               MB_OK | MB_ICONINFORMATION);
    return false;
}

// ---------------------------------------------------------------- one class

TTAF067RelateExForm::TTAF067RelateExForm(QWidget* owner, const QString& clsName, const QString& clsCode, const QString& clsNo)
    : TCategoryPickerForm(owner, clsName, clsCode, clsNo, "QBrdEdit", "品牌名称：")
{
    setObjectName(QStringLiteral("TAF067RelateExForm"));
    setWindowTitle(QStringLiteral("商品类别品类设置"));
    // Only OK and Cancel: it opens editing.
    if (QWidget* edit = findChild<QWidget*>(QStringLiteral("btnActEdit"))) edit->hide();
}

QString TTAF067RelateExForm::GetCandidateWhere()
{
    return QStringLiteral(" PrdBrdNo NOT IN (SELECT BrdNo FROM TAF075 WHERE ClsNo = %1)").arg(sql::quotedLiteral(m_number));
}

// Only AddedKeys matter, because the right-hand list starts empty and holds nothing to remove. The
// class is fixed, so it is the second half of each pair. With nothing moved the result is true and
// the database isn't touched.
bool TTAF067RelateExForm::SaveRelation()
{
    std::vector<std::pair<QString, QString>> added;
    for (const QString& brand : PlainKeys(AddedKeys)) added.emplace_back(brand, m_number);
    if (added.empty()) return true;
    WaitCursor wait;
    try {
        saveCategories(added, {});
    } catch (const std::exception& e) {
        return showFailure(e);
    }
    return true;
}

void TTAF067RelateExForm::ActOkExecute()
{
    // A No to the size question skips the save, yet the window still closes below; the brand
    // picker doesn't close itself here.
    if (confirmLargeSave(this, SelDataSet)) TCategoryPickerForm::ActOkExecute();
    // Saved or not, the picker has done its work.
    close();
}

void TTAF067RelateExForm::ActCancelExecute()
{
    TCategoryPickerForm::ActCancelExecute();
    close();
}

// ---------------------------------------------------------------- one brand

TTAF067PrdExForm::TTAF067PrdExForm(QWidget* owner, const QString& brdName, const QString& brdCode, const QString& brdNo)
    : TCategoryPickerForm(owner, brdName, brdCode, brdNo, "ClsEdit", "类别名称：")
{
    setObjectName(QStringLiteral("TAF067PrdExForm"));
    setWindowTitle(QStringLiteral("商品品牌品类设置"));
    ActEdit->setText(QStringLiteral("设置"));
}

// With paths "/1/" and "/1/5/", the pattern "/1/%/" finds the second, so class 1 is left out.
// "/1/5/%/" needs one more slash than "/1/5/" has, so a class never counts as its own child. The
// inner query doesn't look at StopUseState: a child in another state still makes its parent no
// last level.
QString TTAF067PrdExForm::GetSourceSQL()
{
    // The last level by the tree's shape: no class's path lies below the class's own.
    return QStringLiteral("SELECT K.ClsNo, K.ClsCd, K.ClsName, K.NoPath, K.StopUseState FROM TAF067 K WHERE K.StopUseState = 1 "
                          "AND NOT EXISTS (SELECT 1 FROM TAF067 D WHERE D.NoPath LIKE K.NoPath || '%/')");
}

QString TTAF067PrdExForm::GetSelectedWhere()
{
    return QStringLiteral(" ClsNo in (select ClsNo from TAF075 where BrdNo = %1)").arg(sql::quotedLiteral(m_number));
}

// The complement of GetSelectedWhere, which puts each class on one side. This holds while no
// category of the brand has a NULL ClsNo, as NOT IN over a list with a NULL matches nothing.
QString TTAF067PrdExForm::GetCandidateWhere()
{
    return QStringLiteral(" ClsNo not in (select ClsNo from TAF075 where BrdNo = %1)").arg(sql::quotedLiteral(m_number));
}

void TTAF067PrdExForm::ActOkExecute()
{
    if (confirmLargeSave(this, SelDataSet)) TCategoryPickerForm::ActOkExecute();
}

// Works in a fixed order: rebate check, delete statements, the user's consent, then the writes.
// Nothing is written before saveCategories, so each earlier exit leaves the categories as they
// were.
bool TTAF067PrdExForm::SaveRelation()
{
    const QStringList removed = PlainKeys(RemovedKeys);
    std::vector<std::pair<QString, QString>> added;
    for (const QString& cls : PlainKeys(AddedKeys)) added.emplace_back(m_number, cls);
    if (removed.isEmpty() && added.empty()) return true;
    WaitCursor wait;
    try {
        TADOConnection& c = DataModule()->DBConn;
        std::vector<SqlStatement> removals;
        if (!removed.isEmpty()) {
            // Both queries below use this one argument set, with the brand and the class list.
            bills::SqlArgs args{{QStringLiteral("Brand"), Variant(m_number)}};
            const QString classes = checks::inList(removed, QStringLiteral("C"), args);
            // Categories a rebate names are never removed.
            QStringList rebates;
            for (const char* table : {"TBB008", "TBA007"})
                if (hasTable(table))
                    rebates << QStringLiteral("SELECT BrdClsNo FROM %1 WHERE ISNULL(BrdClsNo, '') <> ''").arg(QLatin1String(table));
            // With neither table in the schema there is nothing to check, and an empty IN list
            // would be invalid SQL.
            if (!rebates.isEmpty()) {
                auto used = bills::openRows(c,
                                            QStringLiteral("SELECT BrdClsNo, BrdClsName FROM TAF075 WHERE BrdClsNo IN (%1) AND ClsNo IN %2 "
                                                           "AND BrdNo = :Brand ORDER BY BrdClsNo")
                                                .arg(rebates.join(QStringLiteral(" UNION ")), classes),
                                            args);
                if (!used->IsEmpty()) {
                    QString text = QStringLiteral("以下品牌类别：");
                    int n = 0;
                    for (used->First(); !used->Eof(); used->Next())
                        text += QStringLiteral("\r\n   %1、%2").arg(++n).arg(fieldText(*used, QStringLiteral("BrdClsName")));
                    // Caught at the end of this method, so the numbered list appears in the
                    // failure box and the edit isn't saved. One rebated category stops the whole
                    // save, additions included.
                    throw EDatabaseError(text + QStringLiteral("\r\n已被采购返款或销售返款引用，不能取消关联！"));
                }
            }
            auto categories = bills::openRows(
                c, QStringLiteral("SELECT BrdClsNo FROM TAF075 WHERE BrdNo = :Brand AND ClsNo IN %1 ORDER BY BrdClsNo").arg(classes), args);
            QStringList numbers;
            for (categories->First(); !categories->Eof(); categories->Next()) numbers << fieldText(*categories, QStringLiteral("BrdClsNo"));
            const QString keys = numbers.join(u',');
            // Without any category left to delete, for instance when another user has removed them
            // meanwhile, the window is skipped and only the additions are saved. After an OK in
            // the window the same removals go on to saveCategories.
            if (!numbers.isEmpty() && !BuildProductCodeDeleteSQL(QStringLiteral("TAF075"), keys, removals, &c)) {
                TTAF068RelaQueryFrm window(this);
                window.setWindowFlag(Qt::Window);
                window.setDataModule(DataModule());
                window.RelationKind = QStringLiteral("TAF075");
                window.RelationKey = keys;
                window.RelationName = m_name;
                window.SubjectText = QStringLiteral("商品品牌【%1】").arg(m_name);
                window.Initialize();
                // Declined: nothing of this save is written and the edit goes on.
                if ((RunRelationWindow ? RunRelationWindow(window) : window.ShowModal()) != mrOk) return false;
            }
        }
        saveCategories(added, removals);
    } catch (const std::exception& e) {
        return showFailure(e);
    }
    return true;
}

} // namespace orvia::modules::products
