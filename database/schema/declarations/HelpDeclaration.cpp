#include "database/schema/declarations/HelpDeclaration.h"

#include <QByteArray>

namespace orvia::schema::declarations {

namespace {

// A web archive of a short guide with one picture (a red dot).
QByteArray guideArchive()
{
    return QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_Guide\"\r\n\r\n"
                      "------=_Guide\r\nContent-Location: file:///guide/index.htm\r\nContent-Transfer-Encoding: 8bit\r\n"
                      "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n") +
           QByteArray("<html><body><h3>基础设置</h3><p>先设置部门、员工和商品，再录入期初。</p><img src=\"index_files/dot.png\"></body></html>") +
           QByteArray("\r\n------=_Guide\r\nContent-Location: file:///guide/index_files/dot.png\r\nContent-Transfer-Encoding: base64\r\n"
                      "Content-Type: image/png\r\n\r\n"
                      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==\r\n"
                      "------=_Guide--\r\n");
}

// What a demo account set shows of the help: the help of a bill window (and a
// dialog it owns), a report and a code table in the three classes with their
// dictionary texts, and a second bill window still without help; the
// must-know documents in two categories with notices to the product, the
// bills and the reports (one of them read).
std::vector<DeclaredRow> demoRows()
{
    std::vector<DeclaredRow> rows;
    const struct {
        int object;
        const char* form;
        const char* parent;
    } forms[] = {{2101, "TTBA001Form", nullptr}, {2101, "TTBA001Form.TOrderStateDialog", "TTBA001Form"}, {2664, "TTBA001ReportFormEx", nullptr},
                 {1511, "TTAF068Form", nullptr},
                 // The sales order window: its help is the help editor's to write.
                 {2301, "TTBB001FormEx", nullptr}};
    for (const auto& f : forms)
        rows.push_back({"TAF335",
                        {{"ObjectNo", f.object}, {"FormsStandardNo", f.form}, {"FormsProgramNo", f.form}, {"Type", 0},
                         {"ParentNo", f.parent ? Variant(f.parent) : Variant::null()}},
                        "ObjectNo,FormsProgramNo"});
    const struct {
        const char* form;
        const char* cls;
        const char* name;
        const char* no;
        const char* text;
        int sn;
    } items[] = {{"TTBA001Form", "对象用途", "用途", "HP0001", "记录向供应商订购商品的单据，审核后可据以收货和付款。", 1},
                 {"TTBA001Form", "操作", "审核", "HP0002", "审核后的订单不能再修改，可以取消审核。", 1},
                 {"TTBA001Form", "字段(名词)说明", "数量", "HP0003", "订购商品的数量，按主计量单位。", 1},
                 {"TTBA001Form", "字段(名词)说明", "单价", "HP0004", "不含税的采购单价。", 2},
                 {"TTBA001Form", "其它", "交货期", "HP0005", "供应商应交货的日期。", 1},
                 {"TTBA001Form.TOrderStateDialog", "字段(名词)说明", "订单状态", "HP0006", "订单的执行情况：未执行、部分执行、已完成。", 1},
                 {"TTBA001ReportFormEx", "对象用途", "用途", "HP0007", "按商品统计采购订单的数量和金额。", 1},
                 {"TTBA001ReportFormEx", "操作", "汇总", "HP0008", "按所选字段汇总报表。", 1},
                 {"TTAF068Form", "对象用途", "用途", "HP0009", "设置商品的编码、名称、规格和计量单位。", 1},
                 {"TTAF068Form", "字段(名词)说明", "商品编码", "HP0010", "商品的唯一编码。", 1}};
    for (const auto& i : items) {
        rows.push_back({"TAF301",
                        {{"FormsNo", i.form}, {"Cls", i.cls}, {"HelpName", i.name}, {"HelpPhraseNo", i.no}, {"ListSn", i.sn}, {"FormsName", i.form}},
                        "FormsNo,Cls,HelpName"});
        rows.push_back({"TAF302", {{"PhraseNo", i.no}, {"PhraseName", i.name}, {"PhraseText", i.text}, {"SysName", "采购管理"}}, "PhraseNo"});
    }
    const struct {
        const char* no;
        const char* name;
        const char* descr;
        int relevancyKind;
        const char* relevancyNo;
        int sn;
        const char* kind;
        bool archive;
    } docs[] = {{"38", "系统与功能配置", "系统和功能可以按企业的需要启用或停用。", 2, "XTPZ", 1, "4", false},
                {"YZ01", "系统入门", "了解系统的菜单、单据和报表。", 0, nullptr, 2, "4", false},
                {"YZ02", "基础设置", "先设置部门、员工和商品，再录入期初。", 0, nullptr, 3, "4", true},
                {"YZ03", "采购订单录入", "录入、保存并审核采购订单。", 2, "2101", 1, "1", false},
                {"YZ04", "单据审核", "审核后单据生效，可以被后续单据引用。", 0, nullptr, 2, "1", false},
                {"YZ05", "实施说明", "只供实施人员参考。", 3, nullptr, 3, "1", false}};
    for (const auto& d : docs)
        rows.push_back({"TAS164",
                        {{"DocNo", d.no}, {"DocName", d.name}, {"DocDescr", d.descr}, {"DocText", d.archive ? Variant(guideArchive()) : Variant::null()},
                         {"RelevancyKind", d.relevancyKind}, {"RelevancyNo", d.relevancyNo ? Variant(d.relevancyNo) : Variant::null()},
                         {"ListSn", d.sn}, {"KindNo", d.kind}},
                        "DocNo"});
    const struct {
        const char* no;
        const char* title;
        const char* doc;
        int receiveType;
        const char* receiveNo;
        int sn;
    } notices[] = {{"YN01", "系统入门", "YZ01", 1, nullptr, 1}, {"YN02", "采购订单录入", "YZ03", 2, "1", 2}, {"YN03", "报表查询", "YZ04", 2, "2", 3}};
    for (const auto& n : notices)
        rows.push_back({"TAF345",
                        {{"InfoNo", n.no}, {"InfoTitle", n.title}, {"OriginType", 2}, {"OriginNo", n.doc}, {"ReceiveType", n.receiveType},
                         {"ReceiveNo", n.receiveNo ? Variant(n.receiveNo) : Variant::null()}, {"ListSn", n.sn}},
                        "InfoNo"});
    rows.push_back({"TAF346", {{"HandlerID", "1"}, {"InfoNo", "YN01"}}, "HandlerID,InfoNo"});
    return rows;
}

} // namespace

const ModuleDeclaration& helpDeclaration()
{
    static const QByteArray handle = QByteArray::number(HelpEditHandle);
    static const ModuleDeclaration declaration{
        .module = "help",
        .tables = {},
        .billKinds = {},
        .objects = {{DeclaredObject::BaseData, "TAF302", "帮助编辑", HelpEditObject}},
        .handles = {},
        .operations = {{HelpEditObject, handle.constData(), 10}},
        // The help classes: the help editor's tabs and the help pages read them here.
        .phrases = {{2163, "对象用途"}, {2164, "操作"}, {2165, "字段(名词)说明"}, {2166, "其它"},
                    // The shortcut keys' help: its heading and ten lines, the keys the windows take.
                    {2105, "系统快捷键说明"},
                    {2095, "F2：新增单据"},
                    {2096, "F3：查询单据"},
                    {2097, "F4：删除单据"},
                    {2098, "F5：修改单据"},
                    {2099, "F8：确定（保存）单据"},
                    {2100, "F9：取消修改"},
                    {2101, "Ctrl+Ins：新增明细行；Ctrl+Del：删除明细行"},
                    {2102, "Ctrl+Q：报表制表；Ctrl+P：打印报表"},
                    {2103, "Alt+↓：打开下拉选择列表；F12：刷新员工列表"},
                    {2104, "Ctrl+Alt+H：帮助编辑"},
                    // The help editor's name windows, the video centre's panel.
                    {2170, "帮助名称不能为空！"},
                    {2173, "无法连接在线帮助服务。"},
                    {2174, "暂无视频。"},
                    // A stopped system is not entered from its help page.
                    {8216, "该系统已停用，请先启用该系统再进入。"}},
        .catalogueTexts = {},
        .menu = {},
        .rows = {},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
