/*
 * Declares the documents module to the schema: its tables, objects, operations, chooser queries
 * and demo data, as one ModuleDeclaration that is built on the first call. The helpers in the
 * unnamed namespace only produce values for it. operations() crosses objects with operation
 * handles, while demoRows() writes out the reference rows by hand and then turns each entry of
 * Docs into a TAM007 row. The demo data is tied together by plain text keys, so a document, kind
 * or catalogue number changed in one place has to be changed wherever another row repeats it.
 */
#include "database/schema/declarations/DocumentsDeclaration.h"

#include <QCryptographicHash>
#include <QString>

namespace orvia::schema::declarations {

namespace {

// Each number is used both where its object is declared and in operations(), and the constants
// keep the two in step. DocumentObject belongs to the TAM007 bill kind, the next two to the
// entries of .objects.
constexpr int DocumentObject = 20001;
constexpr int DocumentKindObject = 20002;
constexpr int DocumentCatalogueObject = 20003;

// Gives fourteen rows: six for documents and four each for the kinds and the catalogue. The sn
// values start again at 10 for each object and rise in tens, which leaves room between two
// handles.
std::vector<DeclaredOperation> operations()
{
    std::vector<DeclaredOperation> out;
    // Only the first element is spelled as std::pair. A nested brace list has no type of its own,
    // so the list takes its element type, a pair of const char* and int, from that one and the
    // others convert to it.
    for (const auto& [handle, sn] : {std::pair{"201", 10}, {"203", 20}, {"204", 30}, {"105", 40}, {"106", 50}, {"112", 60}})
        out.push_back({DocumentObject, handle, sn});
    // Kinds and catalogue share one set of handles; 105, 106 and 112 stay with the documents.
    // Handle 104 comes first here, so 201 has sn 20 instead of the 10 it has for documents.
    for (int object : {DocumentKindObject, DocumentCatalogueObject})
        for (const auto& [handle, sn] : {std::pair{"104", 10}, {"201", 20}, {"203", 30}, {"204", 40}})
            out.push_back({object, handle, sn});
    return out;
}

// A small picture (a red and yellow check) and the mark a body refers to it by.
const QByteArray& demoPicture()
{
    // Decoded once and kept for the life of the program, so the returned reference stays valid.
    // The literals join into one hex string before fromHex() sees it. Other bytes need no further
    // edit for the mark, since markOf() hashes whatever is returned here.
    static const QByteArray png = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d4948445200000030000000200802000000dbb66c4b000000464944415478daedd6b10d0020080440c6611cc7760827b1"
        "72012c8d05977cf90957013133cbec35cabcee071010503bd0afc1b73e1010503f904d0d0404e41f723a80809a830ebad2ba888d79fecf0000000049"
        "454e44ae426082");
    return png;
}
// Builds the text by which a body and a TAM003 row name the same picture. Only id, bytes and
// extension go in, so a picture used twice in one document has one mark, and changed bytes give a
// new one.
QString markOf(const char* docId, const QByteArray& bytes, const char* ext)
{
    // For document 7 this gives DocTemp\7\, the 32 hex digits of the MD5 and .png; ext is passed
    // without its dot. The arg() call with three values fills the places in one pass, so a percent
    // sign inside a value is not taken for a place.
    return QStringLiteral("DocTemp\\%1\\%2.%3")
        .arg(QLatin1String(docId), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()), QLatin1String(ext));
}

// One demo document, in literal types so that Docs can be constexpr. The ints are 0 or 1 and go to
// IfPublish, IfCommon, IfShare, StartUseState and IfMustRead in this order; the entries give them
// by position, so two swapped flags would still compile.
struct DemoDoc {
    const char *id, *no, *kind, *title, *body, *publisher, *dept, *time;
    int published, common, shared, inUse, mustRead;
};
// The published documents have a number, the others an empty one. Of the published, 2 and 10 are
// not common; these are the must-read ones, and their readers are the TAM008 rows in demoRows().
// Document 7 has no body here because its text needs the picture's mark. The ids stay below the
// 100 that demoRows() puts into the inc|tam007 counter, which has to hold for added documents too.
constexpr DemoDoc Docs[] = {
    {"1", "TZ-0001", "K01", "元旦放假通知", "<p>元旦放假三天，1月1日至3日。</p>", "0003", "03", "2026-12-20 09:00:00", 1, 1, 0, 1, 0},
    {"2", "TZ-0002", "K01", "市场部年度会议安排", "<p>市场部与客服部于下周一召开年度会议。</p>", "0003", "03", "2026-12-22 10:00:00", 1, 0, 0, 1, 1},
    {"3", "", "K03", "报价单编制说明", "<p>报价单按产品线分别编制。</p>", "0002", "02", "2026-12-23 14:00:00", 0, 0, 1, 1, 0},
    {"4", "", "K02", "差旅报销制度（草稿）", "<p>草稿：差旅费按标准报销。</p>", "0002", "02", "2026-12-24 09:30:00", 0, 0, 0, 1, 0},
    {"5", "ZD-0001", "K02", "采购管理制度", "<p>采购须三家比价。</p>", "0002", "02", "2026-11-10 09:00:00", 1, 1, 0, 1, 0},
    {"6", "TZ-0003", "K01", "旧版考勤通知", "<p>已作废。</p>", "0003", "03", "2026-10-08 09:00:00", 1, 1, 0, 0, 0},
    {"7", "", "K03", "产品图片规范", "", "0002", "02", "2026-12-26 11:00:00", 0, 0, 1, 1, 0},
    {"8", "", "K03", "设备安装手册", "<p>安装手册见附件。</p>", "0002", "02", "2026-12-27 15:00:00", 0, 0, 1, 1, 0},
    {"9", "TZ-0004", "K01", "年终盘点提醒", "<p>月底前完成年终盘点。</p>", "0003", "03", "2026-12-28 08:00:00", 1, 1, 0, 1, 0},
    {"10", "TZ-0005", "K01", "新系统上线培训", "<p>周三下午在会议室培训。</p>", "0003", "03", "2026-12-29 09:00:00", 1, 0, 0, 1, 1},
};

// Where a row has a third element, it names the columns that together tell the row from its
// neighbours: the two readers of document 10 share DocNo and differ in ReadManNo. The field values
// of document 3 are stored as text whatever the field's type, the number as 12 and the date as
// 20261223.
std::vector<DeclaredRow> demoRows()
{
    const QByteArray png = demoPicture();
    // Computed once for both the TAM003 row and the body of document 7, so the two cannot drift
    // apart. The id given here has to equal that row's DocID and the id tested in the loop below.
    const QString mark = markOf("7", png, "png");
    // Some values are derived from others by hand. NoPath is the parent's path plus the own number
    // and a slash: C010101 under /C01/C0101/ gives /C01/C0101/C010101/, and NamePath does the same
    // with names. FileSize is the byte count of AttachText: the manual's text has 30 characters,
    // the second attachment 2 * 1024 * 1024 = 2097152 filler bytes.
    std::vector<DeclaredRow> out = {
        // A catalogue of three levels with their managers.
        {"TAM006", {{"CatalogNo", "C01"}, {"CatalogCode", "01"}, {"CatalogName", "公司文档"}, {"NoPath", "/C01/"}, {"NamePath", "公司文档/"},
                    {"Listsn", 1}, {"Managemanlist", "0003,0026"}}},
        {"TAM006", {{"CatalogNo", "C0101"}, {"CatalogCode", "0101"}, {"CatalogName", "管理制度"}, {"ParentCatalogNo", "C01"}, {"NoPath", "/C01/C0101/"},
                    {"NamePath", "公司文档/管理制度/"}, {"Listsn", 2}, {"Managemanlist", "0002"}}},
        {"TAM006", {{"CatalogNo", "C010101"}, {"CatalogCode", "010101"}, {"CatalogName", "技术资料"}, {"ParentCatalogNo", "C0101"},
                    {"NoPath", "/C01/C0101/C010101/"}, {"NamePath", "公司文档/管理制度/技术资料/"}, {"Listsn", 3}}},
        // Four kinds, one stopped.
        {"TAM001", {{"KindNo", "K01"}, {"KindName", "通知公告"}, {"AscrpCatalogNo", "C01"}, {"Managemanlist", "0003"}, {"StartUseState", 1}}},
        {"TAM001", {{"KindNo", "K02"}, {"KindName", "规章制度"}, {"AscrpCatalogNo", "C0101"}, {"StartUseState", 1}}},
        {"TAM001", {{"KindNo", "K03"}, {"KindName", "技术文章"}, {"AscrpCatalogNo", "C010101"}, {"Managemanlist", "0002"}, {"StartUseState", 1}}},
        {"TAM001", {{"KindNo", "K04"}, {"KindName", "旧版公告"}, {"AscrpCatalogNo", "C01"}, {"Managemanlist", "0003"}, {"StartUseState", 0}}},
        // The technical articles' information format: a text, a number, a date and a memo.
        {"TAM013", {{"DocFormatKindNo", "F01"}, {"DocFormatName", "技术文章信息"}, {"StopUseState", 1}}},
        {"TAM012", {{"DocKindNo", "K03"}, {"DocFormatNo", "F01"}, {"RelevancyType", 1}}, "DocKindNo,DocFormatNo"},
        {"TAM014", {{"FieldNo", "F0101"}, {"DocFormatKindNo", "F01"}, {"FieldName", "作者"}, {"FieldType", "C"}, {"Sn", 1}}},
        {"TAM014", {{"FieldNo", "F0102"}, {"DocFormatKindNo", "F01"}, {"FieldName", "页数"}, {"FieldType", "N"}, {"Sn", 2}}},
        {"TAM014", {{"FieldNo", "F0103"}, {"DocFormatKindNo", "F01"}, {"FieldName", "成文日期"}, {"FieldType", "D"}, {"Sn", 3}}},
        {"TAM014", {{"FieldNo", "F0104"}, {"DocFormatKindNo", "F01"}, {"FieldName", "摘要"}, {"FieldType", "CM"}, {"Sn", 4}}},
        {"TAM015", {{"DocID", "3"}, {"FieldNo", "F0101"}, {"FieldValue", "张伟"}}, "DocID,FieldNo"},
        {"TAM015", {{"DocID", "3"}, {"FieldNo", "F0102"}, {"FieldValue", "12"}}, "DocID,FieldNo"},
        {"TAM015", {{"DocID", "3"}, {"FieldNo", "F0103"}, {"FieldValue", "20261223"}}, "DocID,FieldNo"},
        {"TAM015", {{"DocID", "3"}, {"FieldNo", "F0104"}, {"FieldValue", "报价单的编制要点。"}}, "DocID,FieldNo"},
        // Readers: the meeting to the marketing department, the training to two colleagues, one of whom read it.
        {"TAM008", {{"DocNo", "2"}, {"ReadDeptNo", "0301"}, {"ReadItm", 0}}, "DocNo,ReadDeptNo"},
        {"TAM008", {{"DocNo", "10"}, {"ReadManNo", "0004"}, {"ReadItm", 1}, {"ReadTime", "2026-12-29 10:00:00"}, {"Memo", "已阅"}}, "DocNo,ReadManNo"},
        {"TAM008", {{"DocNo", "10"}, {"ReadManNo", "0005"}, {"ReadItm", 0}}, "DocNo,ReadManNo"},
        // The picture of the picture rules, twice in its body, stored once.
        {"TAM003", {{"DocID", "7"}, {"MediaMark", mark}, {"MediaText", Variant(png)}, {"UpLoadPath", ""}, {"MediaName", "DocTemp\\7\\red.png"}},
         "DocID,MediaMark"},
        // The manual's attachment in its second edition, and a large one.
        {"TAM002", {{"DocID", "8"}, {"AttachName", "安装手册.txt"}, {"FileSize", 30}, {"AttachNo", "FJ-01"}, {"UpLoadPath", ""}, {"PutInManNo", "0002"},
                    {"PutInTime", "2026-12-27 15:10:00"}, {"AttachText", Variant(QByteArray("installation manual, edition 2"))}, {"ListSn", 1},
                    {"EditionNo", 2}}, "DocID,AttachNo"},
        {"TAM002", {{"DocID", "8"}, {"AttachName", "设备图纸.bin"}, {"FileSize", 2 * 1024 * 1024}, {"AttachNo", "FJ-02"}, {"UpLoadPath", ""},
                    {"PutInManNo", "0002"}, {"PutInTime", "2026-12-27 15:12:00"}, {"AttachText", Variant(QByteArray(2 * 1024 * 1024, '\x5a'))},
                    {"ListSn", 2}, {"EditionNo", 1}}, "DocID,AttachNo"},
        // Two archive types with numbers; the purchasing rules are filed.
        {"TAM018", {{"PigeOnHoleTypeNo", "A1"}, {"PigeOnHoleTypeName", "年度归档"}, {"StartState", 1}, {"ListSn", 1}}},
        {"TAM018", {{"PigeOnHoleTypeNo", "A2"}, {"PigeOnHoleTypeName", "部门归档"}, {"StartState", 1}, {"ListSn", 2}}},
        {"TAM019", {{"PigeOnHoleNoNo", "A101"}, {"PigeOnHoleNoName", "2026年度"}, {"StartState", 1}, {"PigeOnHoleTypeNo", "A1"}}},
        {"TAM019", {{"PigeOnHoleNoNo", "A201"}, {"PigeOnHoleNoName", "采购部"}, {"StartState", 1}, {"PigeOnHoleTypeNo", "A2"}}},
        {"TAM020", {{"PigeOnHoleNoNo", "A101"}, {"DocID", "5"}, {"PigeOnHoleManNo", "0002"}, {"PigeOnHoleTime", "2026-12-01 09:00:00"}}, "DocID,PigeOnHoleNoNo"},
        // Three classification nodes.
        {"TAM016", {{"PointNo", "P1"}, {"PointName", "行政"}}},
        {"TAM016", {{"PointNo", "P2"}, {"PointName", "技术"}}},
        {"TAM016", {{"PointNo", "P3"}, {"PointName", "培训"}}},
        {"TAM017", {{"PointNo", "P2"}, {"DocID", "8"}, {"listsn", 1}}, "PointNo,DocID"},
        // Two outside web sites (their passwords are set on the server) and the rule that sends the notices to the portal.
        {"TAM004", {{"NetNo", "W01"}, {"NetName", "公司门户"}, {"NetURLAddress", "http://portal.example.invalid/webshopdocservice/webshopdocservice.asmx"},
                    {"NetUser", "portal"}}},
        {"TAM004", {{"NetNo", "W02"}, {"NetName", "行业资讯网"}, {"NetURLAddress", "http://news.example.invalid"}, {"NetUser", "orvia"}}},
        {"TAM005", {{"RuleNo", "R01"}, {"RuleName", "通知公告上网"}, {"DocKindNo", "K01"}, {"PublishNetNo", "W01"}, {"WebDocKind", "notice"}},
         "RuleNo,PublishNetNo"},
        // The operator's reminders: the training every working day until it is over, the stocktaking once.
        {"TAX062", {{"RemindType", "TAM007"}, {"RelevancyNo", "10"}, {"RemindManNo", "0002"}, {"RemindText", "新系统上线培训"}, {"RemindMeans", "1"},
                    {"RepeatCyc", "1,1,0"}, {"RegManNo", "0002"}, {"StartDt", "2026-12-29"}, {"RemindTime", "1899-12-30 13:30:00"},
                    {"EndDt", "2027-01-08"}, {"RegTime", "2026-12-29 09:05:00"}}, "RemindType,RelevancyNo,RemindManNo"},
        {"TAX062", {{"RemindType", "TAM007"}, {"RelevancyNo", "9"}, {"RemindManNo", "0002"}, {"RemindText", "年终盘点"}, {"RemindMeans", "1,2"},
                    {"RegManNo", "0002"}, {"StartDt", "2026-12-31"}, {"RemindTime", "1899-12-30 09:00:00"}, {"RegTime", "2026-12-28 08:10:00"}},
         "RemindType,RelevancyNo,RemindManNo"},
        // New documents are numbered after the demo's own.
        {"NumberCounter", {{"CounterKey", "inc|tam007"}, {"Value", 100}}},
        // The picture menu's document buttons, on its first page.
        {"TAS079", {{"SysNo", "DOC1"}, {"PositionNo", "620,40"}, {"ButtonType", 2}, {"IfListLable", 1}, {"ParentNo", "0"}, {"NodeName", "通知公告"},
                    {"LinkType", 4}, {"LinkObjectList", "K01"}}, "SysNo"},
        {"TAS079", {{"SysNo", "DOC2"}, {"PositionNo", "620,140"}, {"ButtonType", 2}, {"IfListLable", 1}, {"ParentNo", "0"}, {"NodeName", "规章制度"},
                    {"LinkType", 4}, {"LinkObjectList", "K02"}}, "SysNo"},
        {"TAS079", {{"SysNo", "DOC3"}, {"PositionNo", "620,240"}, {"ButtonType", 2}, {"IfListLable", 1}, {"ParentNo", "0"}, {"NodeName", "技术文章"},
                    {"LinkType", 4}, {"LinkObjectList", "K03"}}, "SysNo"},
    };
    // The documents are appended last, behind the attachments, readers and field values that refer
    // to their ids.
    for (const DemoDoc& d : Docs) {
        // The bodies hold Chinese text and need the UTF-8 conversion; the ids are plain digits,
        // for which Latin-1 is enough.
        QString body = QString::fromUtf8(d.body);
        // QLatin1String compares the characters; d.id alone is a pointer, and == on two pointers
        // would compare addresses. One arg() call replaces both %1 places, so the body shows the
        // picture twice through a single TAM003 row.
        if (QLatin1String(d.id) == u"7") body = QStringLiteral("<p>图例：<img src=\"%1\"/> 与 <img src=\"%1\"/></p>").arg(mark);
        // Text takes the local body and not d.body, since document 7's was replaced above.
        // IfPublish follows the table, while PublishState is 0 for each document.
        out.push_back({"TAM007", {{"DocID", d.id}, {"DocNo", d.no}, {"KindNo", d.kind}, {"StartUseState", d.inUse}, {"Title", d.title},
                                  {"PublishDeptNo", d.dept}, {"PublishManNo", d.publisher}, {"PublishTime", d.time}, {"Text", body},
                                  {"PublishState", 0}, {"IfPublish", d.published}, {"IfMustRead", d.mustRead}, {"IfShare", d.shared},
                                  {"IfCommon", d.common}}});
    }
    return out;
}

} // namespace

// Returns the same object on each call. The first call runs operations() and demoRows(), and the
// result stays in memory until the program ends, the 2 MB attachment included.
const ModuleDeclaration& documentsDeclaration()
{
    // In the kinds' query both joins are outer and the RelevancyType test sits in the join
    // condition, so a kind without a format stays in the list: K01 comes with /C01/ and a null
    // DocFormatNo, K03 with /C01/C0101/C010101/ and F01. A second format of type 1 would list its
    // kind twice. StartUseState is passed on as StopUseState unchanged, so 1 means in use under
    // that name as well.
    static const ModuleDeclaration declaration{
        .module = "documents",
        .tables = {"TAM001", "TAM002", "TAM003", "TAM004", "TAM005", "TAM006", "TAM007", "TAM008", "TAM009", "TAM010", "TAM011", "TAM012", "TAM013", "TAM014", "TAM015",
                   "TAM016", "TAM017", "TAM018", "TAM019", "TAM020", "TAX062"},
        // Written only through the document procedures: the objects carry the
        // operations and say who administers documents.
        .billKinds = {{.kind = "TAM007", .name = "文档", .objectNo = DocumentObject, .needsNumber = false, .inMenu = false}},
        .objects = {{DeclaredObject::BaseData, "TAM001", "文档种类设置", DocumentKindObject},
                    {DeclaredObject::BaseData, "TAM006", "文档目录设置", DocumentCatalogueObject}},
        .handles = {{"105", "启用"}, {"106", "停用"}, {"112", "发布"}},
        .operations = operations(),
        // A kind with its catalogue's path (the choosers' trees narrow by it) and its information format.
        .catalogueTexts = {{"TAM001", "select K.KindNo as ID,K.KindNo as Code,K.KindName as Name,K.StartUseState as StopUseState,K.AscrpCatalogNo,"
                                      "C.NoPath,F.DocFormatNo from TAM001 K left outer join TAM006 C on C.CatalogNo = K.AscrpCatalogNo "
                                      "left outer join TAM012 F on F.DocKindNo = K.KindNo and F.RelevancyType = 1 order by K.KindNo,K.KindName"},
                           {"TAM006", "select CatalogNo as ID,CatalogCode as Code,CatalogName as Name,ParentCatalogNo as ParentNo,NoPath,NamePath from TAM006 order by NoPath"},
                           {"TAM016", "select PointNo as ID,'' as Code,PointName as Name from TAM016 order by PointNo"},
                           {"TAM018", "select PigeOnHoleTypeNo as ID,'' as Code,PigeOnHoleTypeName as Name,StartState as StopUseState from TAM018 order by ListSn"},
                           {"TAM019", "select PigeOnHoleNoNo as ID,'' as Code,PigeOnHoleNoName as Name,StartState as StopUseState,PigeOnHoleTypeNo from TAM019"},
                           {"TAM013", "select DocFormatKindNo as ID,'' as Code,DocFormatName as Name,StopUseState from TAM013"},
                           // The outside sites without their accounts, and the publishing rules.
                           {"TAM004", "select NetNo as ID,'' as Code,NetName as Name,NetURLAddress from TAM004 order by NetNo"},
                           {"TAM005", "select RuleNo as ID,'' as Code,RuleName as Name,DocKindNo,PublishNetNo,WebDocKind from TAM005 order by RuleNo"}},
        .demoRows = demoRows(),
    };
    return declaration;
}

} // namespace orvia::schema::declarations
