/*
 * Shows what is tied to an item about to be deleted and lets the user confirm or cancel. The first
 * show opens three read-only lists (categories, series, products) filtered by RelationKind and
 * RelationKey, then hides the empty ones and words the note from those that remain. The caller
 * must therefore set the kind, key and name before showing it. The window deletes nothing itself;
 * its modal result carries the answer.
 */
#include "modules/products/common/TTAF068RelaQueryFrm.h"

#include "framework/data/datamodules/ProductCodeDeletion.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::products {

TTAF068RelaQueryFrm::TTAF068RelaQueryFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF068RelaQueryFrm"));
    setCaption(QStringLiteral("关联查询窗"));
    resize(900, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    labNote = new QLabel(ClientArea());
    labNote->setObjectName(QStringLiteral("labNote"));
    labNote->setWordWrap(true);
    layout->addWidget(labNote);
    auto* split = new QSplitter(Qt::Horizontal, ClientArea());
    split->setObjectName(QStringLiteral("splitRelations"));
    // The order of these calls is the order of the splitter's sides, which the sizes in
    // ArrangePanels rely on.
    panTAF075 = panel(split, "panTAF075", "商品品类:", DataSetTAF075, m_categories);
    panTAF065 = panel(split, "panTAF065", "商品系列:", DataSetTAF065, m_series);
    panTAF068 = panel(split, "panTAF068", "商品:", DataSetTAF068, m_products);
    layout->addWidget(split, 1);
    btnUnRelation = AddButton(QStringLiteral("btnUnRelation"), QStringLiteral("删除"));
    // mrOk only reports consent; the removal is left to the caller.
    connect(btnUnRelation, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    btnCancel()->setText(QStringLiteral("取消"));
}

QWidget* TTAF068RelaQueryFrm::panel(QSplitter* parent, const char* name, const char* title, TADODataSet& rows, TDataSource& source)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8(title), panel));
    auto* grid = new TDBGrid(panel);
    grid->SetReadOnly(true);
    grid->SetRowSelect(true);
    // The grid is tied to the set while it is still closed and shows its rows once OpenRelatedSets
    // opens it.
    source.setDataSet(&rows);
    grid->SetDataSource(&source);
    layout->addWidget(grid, 1);
    parent->addWidget(panel);
    return panel;
}

void TTAF068RelaQueryFrm::FormShow()
{
    TvqDialog::FormShow();
    // The sets are opened once per window. Without a data module the flag stays unset, so a later
    // show can still load them.
    if (m_opened || !DataModule()) return;
    m_opened = true;
    OpenRelatedSets();
    ArrangePanels();
}

void TTAF068RelaQueryFrm::OpenRelatedSets()
{
    const bool series = RelationKind.compare(u"TAF065", Qt::CaseInsensitive) == 0;
    const SqlCondition plain = BuildCodeTableCondition(RelationKind, RelationKey, false);
    // Used for the products alone, whose query also yields the category reached through the
    // product's series (the Catena columns) beside the product's own.
    const SqlCondition withSeries = BuildCodeTableCondition(RelationKind, RelationKey, true);
    struct Set {
        TADODataSet& rows;
        const char* base;
        const SqlCondition* condition; // none: nothing (a series names no category or series)
        const char* labels;
    };
    // The joined queries are wrapped as TEMP so that the condition can use plain column names:
    // inside, BrdClsNo occurs in several tables, while outside each name is unique. The entries
    // point to the two local conditions, so they may not outlive this function.
    const Set sets[] = {
        {DataSetTAF075, "SELECT BrdClsNo,BrdClsName,BrdNo,ClsNo FROM TAF075", series ? nullptr : &plain, "VAF075"},
        {DataSetTAF065,
         "SELECT * FROM (SELECT PrdCatenaNo,PrdCatenaName,TAF065.BrdClsNo,TAF075.BrdNo,TAF075.ClsNo FROM TAF065 "
         "LEFT OUTER JOIN TAF075 ON TAF065.BrdClsNo = TAF075.BrdClsNo) AS TEMP",
         series ? nullptr : &plain, "VAF065"},
        {DataSetTAF068,
         "SELECT * FROM (SELECT PrdWithinNo,PrdNm,TAF068.PrdCatenaNo,TAF068.BrdClsNo,TAF075.BrdNo,TAF075.ClsNo, "
         "TAF075_1.BrdClsNo as CatenaBrdClsNo,TAF075_1.BrdNo AS CatenaBrdNo,TAF075_1.ClsNo AS CatenaClsNo FROM TAF068 "
         "LEFT OUTER JOIN TAF075 ON TAF068.BrdClsNo = TAF075.BrdClsNo LEFT OUTER JOIN TAF065 ON TAF065.PrdCatenaNo = TAF068.PrdCatenaNo "
         "LEFT OUTER JOIN TAF075 TAF075_1 ON TAF075_1.BrdClsNo = TAF065.BrdClsNo) AS TEMP",
         &withSeries, "VAF068"},
    };
    for (const Set& s : sets) {
        // The set is closed before its connection and text are replaced.
        s.rows.Close();
        s.rows.SetConnection(&DataModule()->DBConn);
        // Without a condition, 1=2 gives an open set with its columns but no rows, which
        // ArrangePanels then hides like any other empty one.
        s.rows.SetCommandText(QString::fromUtf8(s.base) + QStringLiteral(" WHERE ") + (s.condition ? s.condition->text : QStringLiteral("1=2")));
        // The values are bound by name, so this has to follow the command text that contains the
        // parameters.
        if (s.condition)
            for (const auto& [name, value] : s.condition->args) s.rows.Parameters().ParamByName(name).SetValue(value);
        s.rows.Open();
        SetDisplayLabels(s.rows, QString::fromLatin1(s.labels));
    }
}

void TTAF068RelaQueryFrm::ArrangePanels()
{
    static const std::pair<const char*, const char*> titles[] = {
        {"TAF067", "商品类别"}, {"TAF064", "商品品牌"}, {"TAF075", "商品品类"}, {"TAF065", "商品系列"}};
    // A SubjectText given by the caller wins. Otherwise the kind's title and the name are joined:
    // kind TAF064 with the name ABC gives 商品品牌【ABC】. An unlisted kind leaves the subject empty.
    QString subject = SubjectText;
    if (subject.isEmpty())
        for (const auto& [kind, title] : titles)
            if (RelationKind.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
                subject = QString::fromUtf8(title) + QStringLiteral("【") + RelationName + QStringLiteral("】");
    QStringList found;
    const std::tuple<QWidget*, TADODataSet*, const char*> panels[] = {
        {panTAF075, &DataSetTAF075, "商品品类"}, {panTAF065, &DataSetTAF065, "商品系列"}, {panTAF068, &DataSetTAF068, "商品"}};
    // Only lists with rows stay visible and are named in the note; with categories and products
    // found, it reads 商品品类、商品.
    for (const auto& [panel, rows, word] : panels) {
        const bool any = rows->Active() && !rows->IsEmpty();
        panel->setVisible(any);
        if (any) found << QString::fromUtf8(word);
    }
    labNote->setText(QStringLiteral("提示：") + subject + QStringLiteral("与下列") + found.join(u'、')
                     + QStringLiteral("相关联，删除前会将所有相应关联删除！"));
    // The category list keeps 330 pixels beside one other list; the series list beside the products alone.
    auto* split = static_cast<QSplitter*>(panTAF075->parentWidget());
    // isHidden reflects the setVisible calls above, whereas isVisible would also be false while
    // the window itself is not yet on screen.
    const bool cats = !panTAF075->isHidden(), series = !panTAF065->isHidden(), products = !panTAF068->isHidden();
    // series != products means exactly one of the two is shown. At a width of 900 with categories
    // and products, the sides get 330, 0 and 570. With all three lists, or just one, the splitter
    // keeps its own sizes.
    if (cats && series != products)
        split->setSizes({330, series ? width() - 330 : 0, products ? width() - 330 : 0});
    else if (!cats && series && products)
        split->setSizes({0, 330, width() - 330});
}

} // namespace orvia::modules::products
