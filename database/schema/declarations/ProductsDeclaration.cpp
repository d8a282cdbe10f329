/*
 * Builds the schema declaration of the goods area and returns it as one constant object. A single
 * array of base-data objects feeds three builders, which derive from it the object list, the
 * operations on each object and the menu entries, so an object added there turns up in all three.
 * A fourth builder produces the demo rows, from units and classes up to products, stock, kits and
 * bills of materials. The public accessor joins these results with literal tables, phrases and
 * catalogue queries on its first call and hands out the same object from then on.
 */
#include "database/schema/declarations/ProductsDeclaration.h"

#include "platform/core/Currency.h"

#include <QString>

#include <string>

namespace orvia::schema::declarations {

namespace {

// The objects of the area: the base-data kinds, their numbers and the system they are filed in.
struct GoodsObject {
    // Distinguishes the objects from one another. A suffix makes a separate object beside the
    // plain name, so TAF068 and TAF068_2 each get their own operations and menu entry.
    const char* kind;
    const char* name;
    // Ties the parts of the declaration together: the object, its four operations and its place in
    // the menu all carry this number, so it must be unique within the array.
    int objectNo;
};
// The order of the rows is the order in the menu, because menu() numbers them by position and
// ignores objectNo. Inserting a row in the middle therefore moves all later entries down by one,
// while appending leaves the existing places alone.
const GoodsObject GoodsObjects[] = {
    {"TAF068", "商品编码设置", 1511}, {"TAF067", "商品类别", 1509},   {"TAF067_3", "商品类别设置", 1510},
    {"TAF064", "商品品牌编码", 1508}, {"TAF065", "商品系列", 1521},   {"TAF075", "品牌类别编码", 1512},
    {"TAF184", "计量单位编码", 1513}, {"TAF062", "仓库编码设置", 1514}, {"TAF063", "库位编码设置", 1515},
    {"TAF077", "服务收入分类编码", 1516}, {"TAF070", "服务收入编码", 1517}, {"TAF078", "成套商品设置", 1518}, {"TAF086", "采购分类设置", 1519},
    {"TAF068_2", "商品入库检验设置", 1522}, {"TAF068_3", "原材料设置", 1523}, {"TAF090", "设置供应商商品关联", 1525},
    {"TAF067_4", "服务设备类别设置", 1526}, {"TAF068_4", "辅助材料盘存设置", 1527}, {"TAF067_1", "末级商品类别", 1528},
    {"TAF075_1", "商品品类设置", 1529}, {"TAF068_5", "商品结构管理", 1530},
    {"TAF091", "采购配套设置", 1531},
};
// Filed in the seed's system of base data; the menu bar has a catalogue of its own.
constexpr const char* GoodsSystem = "1";
// Used for the catalogue itself and for each entry filed in it. The two must be equal for the
// entries to belong to the catalogue, which is why the number is written once.
constexpr const char* GoodsCatalogue = "20";

// Turns each array row into a declared object of the BaseData sort, keeping the array order. The
// text pointers come from string literals, so they stay valid however long the result is kept.
std::vector<DeclaredObject> objects()
{
    std::vector<DeclaredObject> out;
    for (const GoodsObject& o : GoodsObjects) out.push_back({DeclaredObject::BaseData, o.kind, o.name, o.objectNo});
    return out;
}

// Gives each object the same four operations, so the result has four times as many elements as the
// array, grouped by object. Object 1511 comes first, with handles 201, 104, 204 and 203 at places
// 10, 20, 30 and 40.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // The first pair in the inner list is spelled out because the list takes its element type from
    // it; the bare braces after it convert to that type. Removing std::pair from the first one
    // would stop the loop from compiling.
    for (const GoodsObject& o : GoodsObjects)
        for (const auto& [handle, sn] : {std::pair{"201", 10}, {"104", 20}, {"204", 30}, {"203", 40}})
            out.push_back({o.objectNo, handle, sn, false});
    return out;
}

// Files each object twice at the same position: by its number under the system, and by the text of
// that number under the catalogue.
DeclaredMenu menu()
{
    DeclaredMenu m;
    // The catalogue has to be declared with the same number that the entries below use to name
    // their parent.
    m.catalogues = {{GoodsCatalogue, "商品仓库", "", 4}};
    // The catalogue's entries name the objects by number, as text that lives as long as the program.
    static const std::vector<std::string> numbers = [] {
        // Filled completely before the first c_str() is taken below. The vector must not change
        // afterwards, since a reallocation would move the strings and leave earlier pointers
        // dangling. Being static, it is built on the first call only.
        std::vector<std::string> out;
        for (const GoodsObject& o : GoodsObjects) out.push_back(std::to_string(o.objectNo));
        return out;
    }();
    // Counts from zero to index the texts, while the positions written out are one higher and so
    // start at 1.
    int sn = 0;
    for (const GoodsObject& o : GoodsObjects) {
        m.objects.push_back({o.objectNo, GoodsSystem, sn + 1});
        // The texts were built from the same array in the same order, so index sn belongs to the
        // current object. For the first row, sn is 0, the text is "1511" and the position is 1.
        m.entries.push_back({GoodsCatalogue, numbers[std::size_t(sn)].c_str(), sn + 1});
        ++sn;
    }
    return m;
}

// The demo account set's catalogue, depots and stock.
std::vector<DeclaredRow> demoRows()
{
    // Rows are added so that whatever one refers to in this list already stands above it: a parent
    // class before its children, brands and classes before categories, categories before series
    // and products, bills before their lines. Keep to this when adding rows, so that they can be
    // written in sequence. Companies and employees are referred to by number only and are not
    // created here.
    std::vector<DeclaredRow> rows;
    // Adds one row to the result. The key, where given, is a list of column names joined by commas
    // without spaces; left out, it is a null pointer. The calls without a key all put the
    // identifying number in the first column.
    const auto row = [&](const char* table, std::vector<std::pair<const char*, Variant>> values, const char* key = nullptr) {
        // The values are taken by value, so they can be moved into the row instead of being copied
        // a second time.
        rows.push_back({table, std::move(values), key});
    };
    // The literals hold Chinese text, so they must be decoded as UTF-8. Numbers kept as text, such
    // as "1", pass through here too and stay text in the row.
    const auto text = [](const char* s) { return Variant(QString::fromUtf8(s)); };
    // Units, one under a parent.
    const struct { const char* no; const char* name; const char* code; const char* parent; } units[] = {
        {"1", "个", "G", ""}, {"2", "台", "T", ""}, {"3", "箱", "X", ""}, {"4", "千克", "KG", ""}, {"5", "米", "M", ""},
        {"6", "克", "GR", "4"}};
    for (const auto& u : units) {
        // The path lists the numbers from the root down, with a slash at both ends: unit 1 gives
        // /1/ and unit 6 under unit 4 gives /4/6/. This handles one level of parent, which is as
        // deep as the units go.
        const QString path = u.parent[0] ? QStringLiteral("/%1/%2/").arg(QLatin1String(u.parent), QLatin1String(u.no))
                                         : QStringLiteral("/%1/").arg(QLatin1String(u.no));
        // A unit without a parent gets a null parent column. The name path of a child is a literal
        // that fits unit 6 under unit 4, so another child unit would need a path of its own.
        row("TAF184", {{"MeasUnitNo", text(u.no)}, {"MeasUnitName", text(u.name)}, {"MeasUnitCode", text(u.code)},
                       {"ParentMeasUnit", u.parent[0] ? text(u.parent) : Variant::null()}, {"NoPath", Variant(path)},
                       {"NamePath", Variant(u.parent[0] ? QStringLiteral("/千克/克/") : QStringLiteral("/%1/").arg(QString::fromUtf8(u.name)))},
                       {"StopUseState", Variant(1)}});
    }
    // A class tree of three levels: groups and last-level classes.
    const struct { const char* no; const char* code; const char* name; const char* parent; const char* path; const char* names; bool last; } classes[] = {
        {"1", "JD", "家用电器", "", "/1/", "/家用电器/", false},
        {"2", "BG", "办公用品", "", "/2/", "/办公用品/", false},
        {"11", "BX", "冰箱", "1", "/1/11/", "/家用电器/冰箱/", false},
        {"12", "KT", "空调", "1", "/1/12/", "/家用电器/空调/", true},
        {"111", "SM", "双门冰箱", "11", "/1/11/111/", "/家用电器/冰箱/双门冰箱/", true},
        {"112", "DM", "对开门冰箱", "11", "/1/11/112/", "/家用电器/冰箱/对开门冰箱/", true},
        {"21", "ZZ", "纸张", "2", "/2/21/", "/办公用品/纸张/", true},
        {"22", "BJ", "笔具", "2", "/2/22/", "/办公用品/笔具/", true}};
    // Runs through the whole tree in array order and does not restart under each parent: class 111
    // is fifth in the array and gets ListSn 5.
    int sn = 0;
    // The paths and the last-level flag are written by hand and must agree with the parents. Class
    // 11 is not last-level because 111 and 112 lie under it, while 12 on the same level has no
    // children and is.
    for (const auto& c : classes)
        row("TAF067", {{"ClsNo", text(c.no)}, {"ClsCd", text(c.code)}, {"ClsName", text(c.name)},
                       {"ParentClsNo", c.parent[0] ? text(c.parent) : Variant::null()}, {"NoPath", text(c.path)},
                       {"NamePath", text(c.names)}, {"ListSn", Variant(++sn)}, {"LastClsMark", Variant(c.last ? 1 : 0)},
                       {"StopUseState", Variant(1)}});
    // Name and code of a brand become the first half of the names and codes of its categories, so
    // a change here carries through to them and to the product names.
    const struct { const char* no; const char* code; const char* name; } brands[] = {
        {"1", "HP", "海牌"}, {"2", "SP", "山牌"}, {"3", "YP", "云牌"}, {"4", "FP", "风牌"}};
    // StopUseState is 1 on rows in use, whatever its name suggests: the catalogue queries that
    // filter on it keep the rows where it equals 1. A demo row with another value would drop out
    // of those lists.
    for (const auto& b : brands)
        row("TAF064", {{"PrdBrdNo", text(b.no)}, {"PrdBrdCode", text(b.code)}, {"PrdBrdNm", text(b.name)}, {"StopUseState", Variant(1)}});
    // Eight categories, one planned: brand + class named and coded after both.
    const struct { const char* no; const char* brand; const char* cls; bool planned; } categories[] = {
        {"1", "1", "111", false}, {"2", "1", "112", true}, {"3", "2", "111", false}, {"4", "2", "12", false},
        {"5", "3", "12", false},  {"6", "3", "21", false}, {"7", "4", "21", false},  {"8", "4", "22", false}};
    // Finds a brand by its number and returns a copy of the entry. The copy holds only pointers to
    // literals, so it is cheap and its texts outlive the lambda call.
    const auto brandOf = [&](const char* no) {
        // The numbers are compared by content with qstrcmp, as == on two char pointers would
        // compare addresses.
        for (const auto& b : brands)
            if (qstrcmp(b.no, no) == 0) return b;
        // Reached when no brand has the number; the first brand is then returned, so a mistyped
        // number in the categories shows up as a wrong name and not as an error.
        return brands[0];
    };
    // Does for classes what brandOf does for brands, with the same fallback to the first entry.
    // The categories use last-level classes only: 111, 112, 12, 21 and 22.
    const auto classOf = [&](const char* no) {
        for (const auto& c : classes)
            if (qstrcmp(c.no, no) == 0) return c;
        return classes[0];
    };
    for (const auto& c : categories) {
        const auto b = brandOf(c.brand);
        const auto k = classOf(c.cls);
        // Category 4 joins brand 2 and class 12: the name becomes 山牌空调 and the code SPKT. No pair
        // of brand and class occurs twice in the array, so the names and codes differ from one
        // another.
        row("TAF075", {{"BrdClsNo", text(c.no)}, {"BrdClsName", Variant(QString::fromUtf8(b.name) + QString::fromUtf8(k.name))},
                       {"BrdClsCode", Variant(QString::fromLatin1(b.code) + QString::fromLatin1(k.code))}, {"BrdNo", text(c.brand)},
                       {"ClsNo", text(c.cls)}, {"PlanMark", Variant(c.planned ? 1 : 0)}, {"StopUseState", Variant(1)}});
    }
    // Each series belongs to a category through its last field. Series 1 and 2 are given to
    // products 1 and 4 below, whose categories are 1 and 4, so product and series agree; series 3
    // has no product.
    const struct { const char* no; const char* code; const char* name; const char* category; } series[] = {
        {"1", "XL1", "节能系列", "1"}, {"2", "XL2", "静音系列", "4"}, {"3", "XL3", "商务系列", "6"}};
    for (const auto& s : series)
        row("TAF065", {{"PrdCatenaNo", text(s.no)}, {"PrdCatenaCode", text(s.code)}, {"PrdCatenaName", text(s.name)},
                       {"BrdClsNo", text(s.category)}, {"StopUseState", Variant(1)}});
    // Thirty products over the categories (one without category), some with marks and serial numbers.
    for (int i = 1; i <= 30; ++i) {
        // Deals the eight categories out in turn: products 1 to 8 take categories 1 to 8 and
        // product 9 starts again with the first. The 8 must follow the length of the array.
        const auto& c = categories[(i - 1) % 8];
        // Product 30 would fall on category 6 but is written with neither category nor class. It
        // shows the case the catalogue query TAF068_P covers by giving the class as '-999'.
        const bool noCategory = i == 30;
        const QString no = QStringLiteral("%1").arg(i);
        // Product 9 falls on category 1, brand 1 with class 111, and is named 海牌双门冰箱109型. Adding
        // 100 to the product number keeps names apart when a category comes round again.
        const QString name = (noCategory ? QStringLiteral("散装配件") : QString::fromUtf8(brandOf(c.brand).name) + QString::fromUtf8(classOf(c.cls).name))
                             + QStringLiteral("%1型").arg(100 + i);
        // The marks follow from divisibility, so they mix across the products. Product 12 gets
        // code SP012, cost 1200, CheckMark 1 and ListNoManageMark 1 but no finished-product mark.
        // ListNoGroup uses the same test as ListNoManageMark, so a product has a group exactly
        // when it is managed by serial number. PrdClsNo repeats the class of the category, which
        // the queries fall back on when no category is joined.
        row("TAF068", {{"PrdWithinNo", Variant(no)}, {"PrdCode", Variant(QStringLiteral("SP%1").arg(i, 3, 10, QLatin1Char('0')))},
                       {"PrdNm", Variant(name)}, {"MainMeasUnitNo", text(i % 5 == 0 ? "3" : "2")},
                       {"BrdClsNo", noCategory ? Variant::null() : text(c.no)}, {"PrdClsNo", noCategory ? Variant::null() : text(c.cls)},
                       {"PrdCatenaNo", i == 1 ? text("1") : (i == 4 ? text("2") : Variant::null())},
                       {"Taxrate", Variant(0.13)}, {"ConsultCost", Variant(double(100 * i))},
                       {"CheckMark", Variant(i % 3 == 0 ? 1 : 0)}, {"ListNoManageMark", Variant(i % 4 == 0 ? 1 : 0)},
                       {"ListNoGroup", i % 4 == 0 ? Variant(1) : Variant::null()}, {"FinishedProductMark", Variant(i % 2)},
                       {"StopUseState", Variant(1)}});
    }
    // Three depots of two companies (one virtual; the companies are the organisation's), a keeper, storage places, stock.
    const struct { const char* no; const char* code; const char* name; const char* com; bool dummy; } depots[] = {
        {"1", "ZK", "总库", "01", false}, {"2", "XNK", "虚拟库", "01", true}, {"3", "NK", "华南库", "02", false}};
    // MinusStockMark is 1 for all three depots, and the stock further down does hold a negative
    // quantity in depot 1.
    for (const auto& d : depots)
        row("TAF062", {{"DepotNo", text(d.no)}, {"DepotCode", text(d.code)}, {"DepotName", text(d.name)}, {"AscrpComNo", text(d.com)},
                       {"DummyDepotMark", Variant(d.dummy ? 1 : 0)}, {"MinusStockMark", Variant(1)}, {"StopUseState", Variant(1)}});
    // The key takes both columns, so a depot can have several keepers and an employee several
    // depots without the rows colliding.
    row("TAF089", {{"DepotNo", text("1")}, {"ManageEmpNo", text("0002")}}, "DepotNo,ManageEmpNo");
    const struct { const char* no; const char* name; const char* parent; const char* path; const char* names; } places[] = {
        {"1", "A区", "", "/1/", "/A区/"}, {"2", "A区1排", "1", "/1/2/", "/A区/A区1排/"}, {"3", "B区", "", "/3/", "/B区/"}};
    // All places lie in depot 1 and use their number as code. The queries TAF063_1 and TAF063_Ex
    // return only places that are nobody's parent, so of these they list 2 and 3 but not 1.
    for (const auto& p : places)
        row("TAF063", {{"DepositaryNo", text(p.no)}, {"DepositaryName", text(p.name)}, {"DepositaryCode", text(p.no)},
                       {"ParentDepositaryNo", p.parent[0] ? text(p.parent) : Variant::null()}, {"NoPath", text(p.path)},
                       {"NamePath", text(p.names)}, {"AscrpDepotNo", text("1")}, {"StopUseState", Variant(1)}});
    // Covers positive, negative and zero quantities, and product 1 in two companies. The company
    // of each line is the one its depot belongs to: depot 1 with 01, depot 3 with 02.
    const struct { const char* com; const char* depot; const char* product; double quantity; } stock[] = {
        {"01", "1", "1", 12}, {"01", "1", "2", 5}, {"01", "1", "3", -2}, {"01", "1", "4", 0}, {"02", "3", "1", 8}};
    // All three columns are needed in the key, since product 1 has a line of 12 in depot 1 and
    // another of 8 in depot 3.
    for (const auto& s : stock)
        row("TBC017", {{"ComNo", text(s.com)}, {"DepotNo", text(s.depot)}, {"PrdWithinNo", text(s.product)},
                       {"SepDepotStNum", Variant(s.quantity)}},
            "ComNo,DepotNo,PrdWithinNo");
    // Service classes in two levels with six items; two kits.
    const struct { const char* no; const char* name; const char* code; const char* parent; const char* path; const char* names; } serviceClasses[] = {
        {"1", "维修服务", "WX", "", "/1/", "/维修服务/"}, {"2", "安装服务", "AZ", "", "/2/", "/安装服务/"},
        {"11", "上门维修", "SMWX", "1", "/1/11/", "/维修服务/上门维修/"}, {"12", "返厂维修", "FCWX", "1", "/1/12/", "/维修服务/返厂维修/"}};
    for (const auto& c : serviceClasses)
        row("TAF077", {{"ServiceChargeClsNo", text(c.no)}, {"ServiceChargeClsName", text(c.name)}, {"ServiceChargeClsCode", text(c.code)},
                       {"ParentClsNo", c.parent[0] ? text(c.parent) : Variant::null()}, {"NoPath", text(c.path)},
                       {"NamePath", text(c.names)}, {"StopUseState", Variant(1)}});
    // Items hang only on classes without children: 11, 12 and the top-level class 2. This fits
    // phrase 8222, which refuses a subclass under a class that already has items.
    const struct { const char* no; const char* name; const char* code; const char* cls; } items[] = {
        {"1", "上门维修费", "SMF", "11"}, {"2", "配件更换费", "PJF", "11"}, {"3", "返厂检测费", "JCF", "12"},
        {"4", "返厂维修费", "FCF", "12"}, {"5", "空调安装费", "KTAZ", "2"}, {"6", "冰箱安装费", "BXAZ", "2"}};
    for (const auto& i : items) {
        // The item row does not hold its class; that goes into the TAF228 row written next, so
        // both are needed for an item to appear under a class.
        row("TAF070", {{"ServiceChargeNo", text(i.no)}, {"ServiceChargeName", text(i.name)}, {"ServiceChargeCode", text(i.code)},
                       {"MainMeasUnitNo", text("1")}, {"Taxrate", Variant(0.06)}, {"StopUseState", Variant(1)}});
        row("TAF228", {{"ServiceChargeNo", text(i.no)}, {"ServiceChargeClsNo", text(i.cls)}}, "ServiceChargeNo,ServiceChargeClsNo");
    }
    // The kit price equals the sum of its lines: 1 at 300 plus 2 at 100 gives 500. It is stored
    // and not calculated here, so change the price together with the lines.
    row("TAF078", {{"WholePrdNo", text("T1")}, {"WholePrdName", text("冰箱套装")}, {"WholePrdCode", text("BXTZ")},
                   {"WholePrdPrc", Variant(Currency::fromInt(500))}});
    // Kit lines are identified by kit and row number, not by product. The row numbers are written
    // by hand and start at 1 in each kit.
    row("TAF079", {{"WholePrdNo", text("T1")}, {"RowNo", Variant(1)}, {"PrdWithinNo", text("1")}, {"Num", Variant(1)},
                   {"PrdConsultPrc", Variant(Currency::fromInt(300))}}, "WholePrdNo,RowNo");
    row("TAF079", {{"WholePrdNo", text("T1")}, {"RowNo", Variant(2)}, {"PrdWithinNo", text("2")}, {"Num", Variant(2)},
                   {"PrdConsultPrc", Variant(Currency::fromInt(100))}}, "WholePrdNo,RowNo");
    row("TAF078", {{"WholePrdNo", text("T2")}, {"WholePrdName", text("办公套装")}, {"WholePrdCode", text("BGTZ")},
                   {"WholePrdPrc", Variant(Currency::fromInt(60))}});
    // Three of product 7 at 20 each make up the 60 set as the price of T2.
    row("TAF079", {{"WholePrdNo", text("T2")}, {"RowNo", Variant(1)}, {"PrdWithinNo", text("7")}, {"Num", Variant(3)},
                   {"PrdConsultPrc", Variant(Currency::fromInt(20))}}, "WholePrdNo,RowNo");
    // Two serial-number kinds in two groups; the products managed by serial number are in group 1.
    row("TAF306", {{"ListNo", text("1")}, {"ListName", text("序列号")}}, "ListNo");
    row("TAF306", {{"ListNo", text("2")}, {"ListName", text("IMEI")}}, "ListNo");
    // Each group lists its kinds as number and name, so these must match the ListNo and ListName
    // rows just above. Group 0 has the first kind alone and group 1 has both, which makes group 1
    // the one that asks for two numbers per piece.
    row("TAS007", {{"CfgNo", text("TBC025")}, {"CfgText", text("0、[1:序列号];1、[1:序列号,2:IMEI]")}}, "CfgNo");
    // A bill of materials in two levels (product 3 is made and has its own), and the purchase kit built from it.
    row("TEA011", {{"BOMNo", text("BOM1")}, {"PrdWithinNo", text("1")}, {"BOMLayerNum", Variant(2)}});
    // BOMLayerNum is written by hand: BOM1 has 2 layers because its component product 3 has a bill
    // of its own, while BOM3 has 1 as neither of its components does.
    row("TEA011", {{"BOMNo", text("BOM3")}, {"PrdWithinNo", text("3")}, {"BOMLayerNum", Variant(1)}});
    // Used twice, for the lines of the bills and for the kit. The components of one bill must
    // stand next to each other, because the numbering only compares a component with the one
    // before it.
    const struct { const char* bom; const char* product; double quantity; } components[] = {
        {"BOM1", "2", 2}, {"BOM1", "3", 1}, {"BOM3", "4", 1}, {"BOM3", "6", 2}};
    // Lines numbered from 1 within each bill.
    int bomRow = 0;
    const char* bomOf = "";
    for (const auto& c : components) {
        // Counts on while the bill stays the same and goes back to 1 when it changes, so BOM1 gets
        // rows 1 and 2 and BOM3 again 1 and 2.
        bomRow = qstrcmp(c.bom, bomOf) == 0 ? bomRow + 1 : 1;
        // Must come after the comparison; set earlier, it would make each component look like a
        // continuation and the numbering would never restart.
        bomOf = c.bom;
        // The key is bill and component, not the row number, so a product can stand only once in a
        // bill. A larger need is expressed in RationNum.
        row("TEA012", {{"BOMNo", text(c.bom)}, {"InclusivePrdNo", text(c.product)}, {"RowNo", Variant(bomRow)}, {"RowMark", Variant(bomRow)},
                       {"RationNum", Variant(c.quantity)}},
            "BOMNo,InclusivePrdNo");
    }
    row("TAF091", {{"StockMatchNo", text("PK1")}, {"PrdWithinNo", text("1")}, {"RecManNo", text("0002")}, {"Memo", text("由BOM清单导入")}},
        "StockMatchNo");
    // One counter runs across both bills, as their components end up in a single kit.
    int kitRow = 0;
    // Flattens the two bills into what has to be bought: product 3 is left out because it is made,
    // and its own parts stay in. The kit gets 2 of product 2, 1 of product 4 and 2 of product 6 as
    // rows 1 to 3. Quantities are copied without multiplying, which is right only because BOM1
    // needs exactly one of product 3. The counter rises only for components that are kept, so the
    // rows have no gaps.
    for (const auto& c : components)
        if (qstrcmp(c.product, "3") != 0)
            row("TAF092", {{"StockMatchNo", text("PK1")}, {"RowNo", Variant(++kitRow)}, {"PrdWithinNo", text(c.product)},
                           {"RationNum", Variant(c.quantity)}}, "StockMatchNo,RowNo");
    return rows;
}

} // namespace

const ModuleDeclaration& productsDeclaration()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The named fields must stay in the order in which the struct declares them.
    // The demo rows also go to tables not listed under tables, such as TBC017 and TEA011, which
    // have to exist before those rows are written. The catalogue queries all name their leading
    // columns ID, Code and Name; keep these aliases when editing one.
    static const ModuleDeclaration declaration{
        .module = "products",
        .tables = {"TAF068", "TAF067", "TAF064", "TAF065", "TAF075", "TAF184", "TAF062", "TAF089", "TAF063", "TAF308",
                   "TAF077", "TAF070", "TAF228", "TAF078", "TAF079", "TAF086", "TAF087", "TAF088", "TAF306", "TBE001",
                   "TAF304"},
        .billKinds = {},
        .objects = objects(),
        .handles = {},
        .operations = operations(),
        .phrases = {{8196, "您没有该操作的权限！"},
                    {8222, "该服务收入分类下已有服务收入项目，不能增加下级分类！"},
                    {8145, "该序列号组已被商品使用，不能删除！"}, {8146, "该序列号组已被商品使用，不能修改！"},
                    {8170, "该序列号种类已被序列号组使用，不能删除！"},
                    {8178, "序列号种类"}, {8179, "序列号组"},
                    // The attachments of classes, brands and categories.
                    {10007, "商品类别"}, {8133, "商品品牌"}, {8134, "商品品类"}, {8135, "附件维护"}, {8136, "附件查看"},
                    {8137, "正在保存附件，请稍候......"}, {8138, "正在添加附件，请稍候......"},
                    {8140, "读取文件失败，是否重试？"}, {8141, "无法读取文件"}, {8142, "的大小，该文件未添加。"}},
        .catalogueTexts = {
            {"TAF184", "select MeasUnitNo as ID,MeasUnitCode as Code,MeasUnitName as Name,ParentMeasUnit as ParentNo,NoPath,ListSn,StopUseState from TAF184 order by NoPath"},
            {"TAF184_1", "select MeasUnitNo as ID,MeasUnitCode as Code,MeasUnitName as Name,ParentMeasUnit as ParentNo,NoPath,ListSn,StopUseState from TAF184 order by NoPath"},
            {"TAF064_3", "select PrdBrdNo as ID,PrdBrdCode as Code,PrdBrdNm as Name,StopUseState from TAF064 order by PrdBrdCode,PrdBrdNm"},
            {"TAF064_4", "select PrdBrdNo as ID,PrdBrdCode as Code,PrdBrdNm as Name,StopUseState from TAF064 order by PrdBrdCode,PrdBrdNm"},
            {"TAF067_2", "select ClsNo as ID,ClsCd as Code,ClsName as Name,ParentClsNo as ParentNo,NoPath,ListSn,StopUseState from TAF067 order by NoPath"},
            {"TAF075_4", "select BrdClsNo as ID,BrdClsCode as Code,BrdClsName as Name,BrdNo,TAF075.ClsNo,PlanMark,TAF075.StopUseState,TAF067.NoPath from TAF075 left outer join TAF067 on TAF075.ClsNo = TAF067.ClsNo where TAF075.StopUseState=1 union all select '0' as ID,'0' as Code,'未分类' as Name,NULL as BrdNo,NULL as ClsNo,NULL as PlanMark,convert(bit,1) as StopUseState,NULL as NoPath order by Code,Name"},
            {"TAF065_NoPath", "SELECT TAF065.PrdCatenaNo AS ID,TAF065.PrdCatenaName AS Name,TAF065.PrdCatenaCode AS Code,TAF065.BrdClsNo,TAF075.BrdNo,TAF067.ClsNo,TAF067.NoPath,TAF065.StopUseState FROM TAF065 LEFT OUTER JOIN TAF075 ON TAF065.BrdClsNo = TAF075.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = TAF075.ClsNo ORDER BY TAF065.PrdCatenaCode,TAF065.PrdCatenaName"},
            {"TAF063", "select DepositaryNo as ID,DepositaryCode as Code,DepositaryName as Name,ParentDepositaryNo as ParentNo,AscrpDepotNo,NoPath,ListSn,StopUseState from TAF063 order by NoPath"},
            {"TAF063_1", "select DepositaryNo as ID,DepositaryCode as Code,DepositaryName as Name,AscrpDepotNo,NoPath,StopUseState from TAF063 T where not exists (select 1 from TAF063 C where C.ParentDepositaryNo = T.DepositaryNo) order by NoPath"},
            {"TAF063_All", "select DepositaryNo as ID,DepositaryCode as Code,DepositaryName as Name,ParentDepositaryNo as ParentNo,AscrpDepotNo,NoPath,ListSn,StopUseState from TAF063 order by NoPath"},
            {"TAF078", "select WholePrdNo as ID,WholePrdCode as Code,WholePrdName as Name,WholePrdPrc from TAF078 order by WholePrdCode,WholePrdName"},
            {"TAF086", "select StockClsNo as ID,StockClsCode as Code,StockClsName as Name from TAF086 order by StockClsCode,StockClsName"},
            {"TAF063_Ex", "select DepositaryNo as ID,DepositaryCode as Code,DepositaryName as Name,AscrpDepotNo,NoPath,StopUseState from TAF063 T where not exists (select 1 from TAF063 C where C.ParentDepositaryNo = T.DepositaryNo) order by NoPath"},
            {"TAF075_More", "select BrdClsNo as ID,BrdClsCode as Code,BrdClsName as Name,BrdNo,TAF075.ClsNo,PlanMark,TAF075.StopUseState,TAF067.NoPath from TAF075 left outer join TAF067 on TAF075.ClsNo = TAF067.ClsNo order by BrdClsCode,BrdClsName"},
            {"TAF071_7", "select CAUnitNo as ID,CAUnitCode as Code,CAUnitNm as Name,CAUnitTypeNo,StopUseState from TAF071 where CAUnitTypeNo <> 1 and CAUnitNo in (select SplNo from TAF090) order by CAUnitCode,CAUnitNm"},
            {"TAF086_1", "select StockClsNo as ID,StockClsCode as Code,StockClsName as Name from TAF086 order by StockClsCode,StockClsName"},
            {"TAF068_P", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo, Taxrate,BrdNo,TAF067.NoPath AS NoPath,ISNULL(convert(varchar(50),ISNULL(TAF075.ClsNo,TAF068.PrdClsNo)),'-999') ClsNo, ISNULL(FinishedProductMark,0) FinishedProductMark,EquipmentNo,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo, TAF068.CheckMark,TAF068.PrdCompleteCheckMark,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) ORDER BY PrdCode,PrdNm"},
            {"TAF068_TAF091", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo, Taxrate,BrdNo,TAF067.NoPath AS NoPath,ISNULL(convert(varchar(50),ISNULL(TAF075.ClsNo,TAF068.PrdClsNo)),'-999') ClsNo, ISNULL(FinishedProductMark,0) FinishedProductMark,EquipmentNo,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo, TAF068.CheckMark,TAF068.PrdCompleteCheckMark,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 AND TAF068.PrdWithinNo IN (SELECT PrdWithinNo FROM TAF091) ORDER BY PrdCode,PrdNm"},
            {"TAF068_CCP", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068_BM", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068_TEA002", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068Prd_All", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) ORDER BY PrdCode,PrdNm"},
            {"TAF068_2", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx,ISNULL(TAF068.CheckMark,0) AS CheckMark,ISNULL(TAF068.PrdCompleteCheckMark,0) AS PrdCompleteCheckMark FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) ORDER BY PrdCode,PrdNm"},
            {"TAF068_3", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx,ISNULL(TAF068.MaterialMark,0) AS MaterialMark,ISNULL(TAF068.AssistMaterialMark,0) AS AssistMaterialMark FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068_TBA010Change", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068_SC_1", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx,ISNULL(TAF068.PartsMark,0) AS PartsMark FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 AND TAF068.PartsMark = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068_SC_Mark", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx,ISNULL(FinishedProductMark,0) AS FinishedProductMark,ISNULL(TAF068.PartsMark,0) AS PartsMark,ISNULL(TAF068.MaterialMark,0) AS MaterialMark,ISNULL(TAF068.AssistMaterialMark,0) AS AssistMaterialMark,ISNULL(TAF068.OutsourcingMark,0) AS OutsourcingMark FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068_BM_All", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE EXISTS (SELECT 1 FROM TEA011 WHERE TEA011.PrdWithinNo = TAF068.PrdWithinNo) ORDER BY PrdCode,PrdNm"},
            {"TAF068_BOM", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx,ISNULL(FinishedProductMark,0) AS FinishedProductMark FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 AND (ISNULL(FinishedProductMark,0) = 1 OR ISNULL(HomemadeMark,0) = 1) ORDER BY PrdCode,PrdNm"},
            {"TAF068_Server", "SELECT PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,MainMeasUnitNo,TAF068.StopUseState,FactNo,Taxrate,TAF075.BrdNo AS BrdNo,TAF067.NoPath AS NoPath,TAF068.BrdClsNo AS BrdClsNo,PrdCatenaNo,ISNULL(HomemadeMark,0) AS HomemadeMark,PrdSpec,PrdWithinNo as PrdNoEx,EquipmentNo FROM TAF068 LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo LEFT OUTER JOIN TAF067 ON TAF067.ClsNo = ISNULL(TAF075.ClsNo,TAF068.PrdClsNo) WHERE TAF068.StopUseState = 1 ORDER BY PrdCode,PrdNm"},
            {"TAF068And078", "select PrdWithinNo as ID,PrdCode as Code,PrdNm as Name,'1' as aType,convert(money,0) as WholePrdPrc,MainMeasUnitNo,StopUseState from TAF068 union all select WholePrdNo as ID,WholePrdCode as Code,WholePrdName as Name,'2' as aType,WholePrdPrc,convert(varchar(20),NULL) as MainMeasUnitNo,convert(bit,1) as StopUseState from TAF078 order by aType,Code,Name"},
            {"TAF067_TBB012", "select ClsNo as ID,ClsCd as Code,ClsName as Name,ParentClsNo as ParentNo,NoPath,ListSn,(case when (ClsCd is null) or (ClsCd='') then ClsName else ClsCd+' ' +ClsName end) as DisPlayTreeList,StopUseState,ISNULL(LastClsMark,0) AS LastClsMark,ISNULL(ServiceEquipmentMark,0) AS ServiceEquipmentMark,ISNULL(BChanceClsMark,0) AS BChanceClsMark,Price from TAF067 where StopUseState = 1 order by NoPath"},
            {"TAF067_FW", "select ClsNo as ID,ClsCd as Code,ClsName as Name,ParentClsNo as ParentNo,NoPath,ListSn,(case when (ClsCd is null) or (ClsCd='') then ClsName else ClsCd+' ' +ClsName end) as DisPlayTreeList,StopUseState,ISNULL(LastClsMark,0) AS LastClsMark,ISNULL(ServiceEquipmentMark,0) AS ServiceEquipmentMark,ISNULL(BChanceClsMark,0) AS BChanceClsMark,Price from TAF067 where StopUseState = 1 and ServiceEquipmentMark = 1 order by NoPath"},
            {"TAF075_2", "select BrdClsNo as ID,BrdClsCode as Code,BrdClsName as Name,BrdNo,TAF075.ClsNo,PlanMark,TAF075.StopUseState,TAF067.NoPath from TAF075 left outer join TAF067 on TAF075.ClsNo = TAF067.ClsNo where TAF075.StopUseState = 1 order by BrdClsCode,BrdClsName"},
            {"TAF075_2_All", "select '-1' as ID,'  ' as Code,'<全  部>' as Name,'-1' as BrdNo,'-1' as ClsNo,convert(bit,0) as PlanMark,convert(bit,1) as StopUseState,'' as NoPath union all select BrdClsNo as ID,BrdClsCode as Code,BrdClsName as Name,BrdNo,TAF075.ClsNo,PlanMark,TAF075.StopUseState,TAF067.NoPath from TAF075 left outer join TAF067 on TAF075.ClsNo = TAF067.ClsNo order by Code,Name"},
        },
        .menu = menu(),
        .rows = {},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
