/*
 * Gathers the text blocks of the account set and of the system set into two ordered lists and two
 * whole texts. Each list macro is expanded twice, once to declare a function per entry and once to
 * call those functions, so the declarations and the list cannot drift apart. The part lists are
 * built when first requested, and the whole texts are joined from those lists, so both forms hold
 * the same blocks in the same order. The four results are function-local statics that stay
 * unchanged after they are built.
 */
#include "database/schema/SchemaText.h"

#include <QByteArray>

namespace orvia::schema {

namespace {

// The files of the account set, in reading order. A new module code adds its file
// here and to CMakeLists.txt.
#define ORVIA_ACCOUNT_SET_PARTS(X) \
    X(TAF001) \
    X(TAS068) \
    X(TDA022) \
    X(TAS071) \
    X(TAF225) \
    X(TAF215) \
    X(TAF344) \
    X(TAF337) \
    X(TAF003) \
    X(TAS142) \
    X(TAS144) \
    X(TAS145) \
    X(TAS146) \
    X(TAF135) \
    X(TAF134) \
    X(TAF133) \
    X(TAS072) \
    X(TAS073) \
    X(TCC001) \
    X(TCC002) \
    X(TAS109) \
    X(TAS110) \
    X(TAS113) \
    X(TAS002) \
    X(TAS005) \
    X(TAS001) \
    X(TAS007) \
    X(TAS114) \
    X(TAS115) \
    X(TAS186) \
    X(TAS021) \
    X(TAF201) \
    X(TAF226) \
    X(TAF227) \
    X(TAS066) \
    X(TAS067) \
    X(TAS064) \
    X(TAS053) \
    X(TAS030) \
    X(TAS050) \
    X(TAS051) \
    X(TAS003) \
    X(TAS025) \
    X(TAS032) \
    X(TAS033) \
    X(TAS034) \
    X(TAS100) \
    X(TAS101) \
    X(TAS097) \
    X(TAS098) \
    X(TAF342) \
    X(TAF208) \
    X(TAF309) \
    X(TAF310) \
    X(TAF313) \
    X(TAF314) \
    X(TAS022) \
    X(TAF080) \
    X(TAS065) \
    X(TAS103) \
    X(TAS105) \
    X(TAS106) \
    X(TBC007) \
    X(TBC008) \
    X(TBC011) \
    X(TBC012) \
    X(TAS024) \
    X(TAF066) \
    X(TAF028) \
    X(TAF027) \
    X(TAF026) \
    X(TAF025) \
    X(TAF024) \
    X(TAF023) \
    X(TAX041) \
    X(TAF074) \
    X(TDB054) \
    X(TAF183) \
    X(TAF182) \
    X(TAX040) \
    X(TAX042) \
    X(TDF003) \
    X(TAF089) \
    X(TAC009) \
    X(TAC011) \
    X(TAC008) \
    X(TCB029) \
    X(TCB016) \
    X(TCB026) \
    X(TCB032) \
    X(TCB001) \
    X(TCB002) \
    X(TCB028) \
    X(TCB022) \
    X(TCB023) \
    X(TCB019) \
    X(TCB005) \
    X(TCB007) \
    X(TCB017) \
    X(TAS082) \
    X(TAX007) \
    X(TAX009) \
    X(TAX011) \
    X(TAX012) \
    X(TAX013) \
    X(TAX014) \
    X(TAX015) \
    X(TAX016) \
    X(TAX019) \
    X(TAX032) \
    X(TAX033) \
    X(TAX017) \
    X(TAF220) \
    X(TAF221) \
    X(TAF222) \
    X(TAS063) \
    X(TAF150) \
    X(TAF151) \
    X(TAF152) \
    X(TAC061) \
    X(TAC028) \
    X(TAC010) \
    X(TAC063) \
    X(TAQ005) \
    X(TAF307) \
    X(TAF338) \
    X(TAC073) \
    X(TAS081) \
    X(TAS121) \
    X(TAF347) \
    X(TAF348) \
    X(TAS176) \
    X(TAS079) \
    X(TAS102) \
    X(TAS093) \
    X(TAS069) \
    X(TAS135) \
    X(TAQ003) \
    X(TAQ001) \
    X(TAQ004) \
    X(TAQ011) \
    X(TAQ008) \
    X(TAQ007) \
    X(TAF302) \
    X(TAF335) \
    X(TAF301) \
    X(TAF339) \
    X(TAQ010) \
    X(TAQ015) \
    X(TAQ016) \
    X(TAQ017) \
    X(TAF216) \
    X(TAQ018) \
    X(TAQ019) \
    X(TAQ020) \
    X(TAS074) \
    X(TAS179) \
    X(TAS112) \
    X(TAS094) \
    X(TAS095) \
    X(TAS096) \
    X(TAS148) \
    X(TAS170) \
    X(TAS172) \
    X(TAS173) \
    X(TAS171) \
    X(TAS177) \
    X(TAS169) \
    X(TAS184) \
    X(TAS164) \
    X(TAF345) \
    X(TAF346) \
    X(NumberCounter) \
    X(DoneRequest) \
    X(TAS060) \
    X(TAS178) \
    X(TAS085) \
    X(TAS086) \
    X(TAS087) \
    X(TAS138) \
    X(TAS139) \
    X(TAS140) \
    X(TAS155) \
    X(TAS156) \
    X(TAS157) \
    X(TAS158) \
    X(TAS159) \
    X(TAS160) \
    X(TAS161) \
    X(TAS083) \
    X(TAS084) \
    X(TAS183) \
    X(TAS088) \
    X(TAS111) \
    X(TAS149) \
    X(TAS116) \
    X(TAS117) \
    X(TAS118) \
    X(TAS119) \
    X(TAS120) \
    X(TAS180) \
    X(TAS181) \
    X(TAS182) \
    X(TBC039) \
    X(TAC043) \
    X(TCD005) \
    X(TCD006) \
    X(TCC010) \
    X(TCC009) \
    X(TCC007) \
    X(TAW021) \
    X(TAW026) \
    X(TAW027) \
    X(TAW028) \
    X(TAW029) \
    X(TAW013) \
    X(TAQ013) \
    X(TAQ014) \
    X(TAQ012) \
    X(TAW030) \
    X(TAW022) \
    X(TAS089) \
    X(TAS090) \
    X(TAS091) \
    X(TAS092) \
    X(TAS061) \
    X(TAF068) \
    X(TBE001) \
    X(TAF075) \
    X(TAF065) \
    X(TEA011) \
    X(TEA012) \
    X(TBC030) \
    X(TBC034) \
    X(TBC035) \
    X(TBC036) \
    X(TBC037) \
    X(TAC001) \
    X(TAC002) \
    X(TAC003) \
    X(TCA002) \
    X(TCA003) \
    X(TCA010) \
    X(TCA011) \
    X(TCA004) \
    X(TAW023) \
    X(TAW025) \
    X(TAW031) \
    X(TAW032) \
    X(TAW033) \
    X(TAW034) \
    X(TAW035) \
    X(TAW011) \
    X(TAW003) \
    X(TAW004) \
    X(TAW005) \
    X(Stock) \
    X(TBC014) \
    X(TBC029) \
    X(TBC028) \
    X(TBC016) \
    X(TBC015) \
    X(TBC013) \
    X(TBC025) \
    X(TBC023) \
    X(TBC024) \
    X(TBC019) \
    X(TBC020) \
    X(TCC004) \
    X(TCC013) \
    X(TCC038) \
    X(TBC017) \
    X(TBC051) \
    X(TBC047) \
    X(TBC038) \
    X(TAF198) \
    X(TAF199) \
    X(PrintPermitClaim) \
    X(TAF200) \
    X(TAM007) \
    X(TAS040) \
    X(TAF022) \
    X(TAF340) \
    X(TAF341) \
    X(TAF343) \
    X(TBC040) \
    X(TAF062) \
    X(TAF064) \
    X(TAF067) \
    X(TAF070) \
    X(TAF077) \
    X(TAF228) \
    X(TAS020) \
    X(TAD004) \
    X(TAD008) \
    X(TDF005) \
    X(TAX060) \
    X(TOP006) \
    X(TOP011) \
    X(TAD040) \
    X(TAD041) \
    X(TBD007) \
    X(TBD008) \
    X(TBD009) \
    X(TAD020) \
    X(TCF001) \
    X(TCF002) \
    X(TCF003) \
    X(TAD003) \
    X(TAD007) \
    X(TDB055) \
    X(TAD011) \
    X(TAD010) \
    X(TAF040) \
    X(TAF041) \
    X(TBD030) \
    X(TAF072) \
    X(TAF073) \
    X(TAF071) \
    X(TAD006) \
    X(TAD035) \
    X(TBD006) \
    X(TDF006) \
    X(TDA002) \
    X(TDA003) \
    X(TDA006) \
    X(TDA013) \
    X(TAD005) \
    X(TAD026) \
    X(TAD012) \
    X(TAF217) \
    X(TAF218) \
    X(TAF120) \
    X(TAD001) \
    X(TAD002) \
    X(TAD009) \
    X(TDH001) \
    X(TDH002) \
    X(TDH003) \
    X(TDH004) \
    X(TAF206) \
    X(TBB018) \
    X(TBB019) \
    X(TBB015) \
    X(TBB016) \
    X(TBC031) \
    X(TAF184) \
    X(TAF063) \
    X(TAF304) \
    X(TAF308) \
    X(TAF078) \
    X(TAF079) \
    X(TAF108) \
    X(TAF109) \
    X(TAF110) \
    X(TBA008) \
    X(TBA002) \
    X(TBA001) \
    X(TBA017) \
    X(TBA013) \
    X(TBA014) \
    X(TBA010) \
    X(TBA011) \
    X(TBA012) \
    X(TBA019) \
    X(TBA020) \
    X(TBA021) \
    X(TCB008) \
    X(TCB009) \
    X(TCB010) \
    X(TAF090) \
    X(TAF091) \
    X(TAF092) \
    X(TAF306) \
    X(TBC001) \
    X(TBC002) \
    X(TBC021) \
    X(TBC005) \
    X(TBC006) \
    X(TBA006) \
    X(TBA009) \
    X(TBA003) \
    X(TBA004) \
    X(TBC044) \
    X(TBC045) \
    X(TBC048) \
    X(TBC049) \
    X(TBC046) \
    X(TBF001) \
    X(TBA018) \
    X(TBA022) \
    X(TBA023) \
    X(TBA007) \
    X(TBA024) \
    X(TBA015) \
    X(TBA016) \
    X(TAF086) \
    X(TAF087) \
    X(TAF088) \
    X(TAX008) \
    X(TAX001) \
    X(TAX002) \
    X(TAX003) \
    X(TAX004) \
    X(TAX005) \
    X(TAX018) \
    X(TDB003) \
    X(TDB005) \
    X(TDB001) \
    X(TAF083) \
    X(TAF093) \
    X(TBB009) \
    X(TBB025) \
    X(TBB002) \
    X(TBB024) \
    X(TBB026) \
    X(TBB001) \
    X(TBC004) \
    X(TBA005) \
    X(PurchaseReports) \
    X(TBC027) \
    X(TBC022) \
    X(TBC003) \
    X(TAF311) \
    X(TAF328) \
    X(TAF329) \
    X(TAF330) \
    X(TBC018) \
    X(TBC009) \
    X(TBC010) \
    X(TBB027) \
    X(TBF004) \
    X(TBF005) \
    X(TAF300) \
    X(TBB028) \
    X(TBB029) \
    X(TBB030) \
    X(TAF305) \
    X(TBB017) \
    X(TBB003) \
    X(TBB004) \
    X(TBB005) \
    X(TBB006) \
    X(TBB007) \
    X(TBB008) \
    X(TAS023) \
    X(TAF223) \
    X(TAF224) \
    X(TAF230) \
    X(TAF231) \
    X(TAF232) \
    X(TAF233) \
    X(TAF318) \
    X(TAF319) \
    X(TAF320) \
    X(TAF350) \
    X(TAC030) \
    X(TAC070) \
    X(TAC071) \

// The blank line above has to stay: the last entry of the account list ends in a backslash too,
// and without the blank line this directive would be drawn into that macro. TAS081 and TAS121
// stand in both lists and name two different functions each, one per namespace.
#define ORVIA_SYSTEM_PARTS(X) \
    X(TAS000) \
    X(TAS081) \
    X(TAS121)

// Appends the texts in list order with nothing between them, so each part has to bring its own
// line breaks. DoneRequest's text, for example, starts and ends with one, which keeps its last
// index line apart from the first line of the next part. An empty list gives an empty text.
QByteArray joined(const std::vector<SchemaPart>& parts)
{
    QByteArray out;
    for (const SchemaPart& p : parts) out += p.text;
    return out;
}

} // namespace

// Turns the entry TAF001 into the declaration of a function TAF001 that takes nothing and returns
// text. An entry whose function is defined nowhere still compiles here and fails only at link
// time.
#define ORVIA_DECLARE_PART(code) const char* code();
// Turns the entry TAF001 into a pair of the string TAF001 and the result of calling TAF001(). The
// closing comma separates the entries, and a braced list allows one after the last. The part keeps
// the bare pointer, so a part function must return text that outlives the lists, as a string
// literal does.
#define ORVIA_LIST_PART(code) SchemaPart{QStringLiteral(#code), code()},

namespace account {
// The declarations must sit in the same namespace as the definitions, orvia::schema::account, or
// the linker would look for different functions.
ORVIA_ACCOUNT_SET_PARTS(ORVIA_DECLARE_PART)
}
namespace sysdb {
// Kept apart from account so that a code present in both sets, such as TAS081, can have a text of
// its own in each.
ORVIA_SYSTEM_PARTS(ORVIA_DECLARE_PART)
}

// Hands out the one shared list by const reference, so callers get no copy and cannot change it.
const std::vector<SchemaPart>& accountSetParts()
{
    using namespace account;
    // Calls the part functions on the first request, and the language makes other threads wait
    // until the list is complete. An entry given twice would pass the declarations unnoticed, yet
    // put its blocks into the list twice.
    static const std::vector<SchemaPart> parts{ORVIA_ACCOUNT_SET_PARTS(ORVIA_LIST_PART)};
    return parts;
}

const std::vector<SchemaPart>& systemParts()
{
    using namespace sysdb;
    // Only sysdb is opened in this function, so TAS081() means the system set's text; with account
    // opened as well the call would be ambiguous.
    static const std::vector<SchemaPart> parts{ORVIA_SYSTEM_PARTS(ORVIA_LIST_PART)};
    return parts;
}

// Returns the account set as one zero-terminated text, building the part list first if it has not
// been requested yet.
const char* accountSetSchemaText()
{
    // The joined bytes are kept in a static because the caller receives a bare pointer into them;
    // an ordinary local would be gone on return.
    static const QByteArray text = joined(accountSetParts());
    return text.constData();
}

// Works as accountSetSchemaText does, over the system parts. The pointer is the same on each call
// and is not the caller's to free.
const char* systemSchemaText()
{
    static const QByteArray text = joined(systemParts());
    return text.constData();
}

} // namespace orvia::schema
