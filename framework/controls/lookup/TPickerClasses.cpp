/*
 * Chooses a dialog class name from the dispatch code, the asking control and its filter, using two
 * fixed tables, and then creates the dialog. OwnClass decides by code, ClassFor adds the default,
 * and neither asks whether the class is registered. Only createLookupSelectDialogFor consults the
 * registry and falls back. It stamps the new dialog with two dynamic properties, which
 * createdPickerClass and isLookupDialogFor read later to decide whether a kept dialog still fits.
 */
#include "framework/controls/lookup/TPickerClasses.h"

#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/core/Exceptions.h"

#include <QStringList>

namespace orvia {

namespace {

struct ClassRow {
    // An initializer_list does not own its elements. The rows work because the tables are
    // namespace-scope constants, whose element arrays live as long as they do.
    std::initializer_list<const char*> codes;
    const char* className;
};

// The lookup combo of query panels.
const ClassRow LookupComboClasses[] = {
    {{"TAF068", "TAF068_ALL"}, "TVQPrdMutiSelect"},
    {{"TAF074", "TAF074_Un", "TAF074_All", "TAF074_DutyMan", "TAF074QUERY", "TAF074_1_QUERY", "TAF074_2_QUERY", "TAF074_2",
      "TAF074_3", "TAF074_KQ", "TAF074_STOPUSER", "TAF074_YS"},
     "TVQEmpMutiSelect"},
    {{"TAF070"}, "TVQServiceChargeMutiSelect"},
    {{"TAF071", "TAF071_2", "TAF071_3", "VAF120_4", "VAF120_4_PRE", "VAF120_5", "VAF120_5_PRE", "VAF120_WLDW", "TAF071_2_CRED"},
     "TVQCAUnitMutiSelect"},
    {{"VAS030_01"}, "TVQObjectSelect"},
    {{"TAM001"}, "TVQDocKindTreeMutiDlg"},
    {{"TAC009_AccType"}, "TVQAccountMutiSelect"},
    {{"TAF074_SelDim"}, "TVQEmpDimMutiSelectFrm"},
    {{"TAD040"}, "TVQBankrollEquipmentNoPlusFormEx"},
    {{"TAC001_7"}, "TVQSubjectMutiSelect"},
    {{"TBC044"}, "TVQContractMutiSelect"},
    {{"TAF081"}, "TVQProjMutiSelect"},
    {{"TCG003"}, "TVQTCG003MutiSelDlg"},
    {{"TOP006_1"}, "TVQMutiSelectForm"},
    {{"TAC051"}, "TVqTAC051MutiSelDlg"},
};

// The data-aware combo of bill and record forms.
const ClassRow DataAwareComboClasses[] = {
    {{"TAF068", "TAF068_SC", "TAF068_P", "TAF068_TAF091"}, "TPrdDlgQuery"},
    {{"TAF068_Single"}, "TPrdSingleDlg"},
    {{"TAF068_CCP", "TAF068_TEA002", "TAF068_BM"}, "TPrdDlgQuery_SC"},
    {{"TAF069"}, "TPrdSysMutiselectDlg"},
    {{"TAF220_2"}, "TVQTAF220QueryDialog"},
    {{"TAF075", "TAF075_4"}, "TBrdClsSingleDlg"},
    {{"TAF071_2", "VAF120_4", "VAF120_4_PRE", "TAF071", "VAF120_WLDW", "TAF071_3", "VAF120_5", "VAF120_5_PRE"},
     "TCustPlusDlgQuery"},
    {{"TEA001"}, "TWorkingPlusDlgQuery"},
    {{"TOP006"}, "TVqSuitePlusDialog"},
    {{"TOP006_1"}, "TVqPrdSelectForm"},
    {{"TAF070"}, "TServicePlusDlgQuery"},
    {{"TBD009"}, "TEquipmentPlusForm"},
    {{"TAF081"}, "TProjPlusDlgQuery"},
    {{"TCD009", "TCD009_2"}, "TVQBankrollSysNoPlusForm"},
    {{"TAD040"}, "TVQBankrollEquipmentNoPlusForm"},
    {{"TDF005"}, "TProjPlusDlgQuery"},
    {{"TAF074_DETAIL", "TAF074_NOADMIN"}, "TVQEmpMutiSelect"},
    {{"TAF074", "TAF074_2", "TAF074_2_QUERY", "VAF120_YG", "TAF074_KQ", "TAF074_QX"}, "TvqEmpPlus"},
    {{"TAM001"}, "TVQDocKindTreeSingleForm"},
    {{"TAF075_MORE"}, "TVQBrdClsPlusForm"},
    {{"TAF065_NOPATH"}, "TPrdCatenaPlusdDialog"},
    {{"TAS025", "TAS025_1"}, "Tformdlgquery"},
    {{"TBC044"}, "TVQContractPlusDialog"},
    {{"TCG003"}, "TVQTCG003MutiSelDlg"},
    {{"StandardAccountNoYH", "StandardAccountNoYH1", "JSRAccountGS1", "JSRAccountWLDW1_1", "JSRAccountYG1_1"}, "TTAC009QueryFrm"},
};

// The size is deduced from the table, so one search serves both. Code and entries are compared in
// upper case, so " taf074_un" finds the row with "TAF074_Un". The first matching row wins; an
// unlisted code gives an empty string.
template <size_t N>
QString find(const ClassRow (&rows)[N], const QString& code)
{
    const QString upper = code.trimmed().toUpper();
    for (const ClassRow& row : rows)
        for (const char* c : row.codes)
            if (QString::fromLatin1(c).toUpper() == upper) return QString::fromLatin1(row.className);
    return {};
}

constexpr const char* PickerKeyProperty = "orviaPickerKey";
constexpr const char* PickerClassProperty = "orviaPickerClass";

// Only the code is folded to upper case; the class name stays case-sensitive. "taf081" with
// "TVQProjMutiSelect" gives "TAF081|TVQProjMutiSelect". The code is not trimmed here, so both
// users of the key must pass it in the same form.
QString pickerKey(const QString& code, const QString& className) { return code.toUpper() + u'|' + className; }

} // namespace

QString TPickerClasses::SquareManType(const QString& filter)
{
    // Spaces go and case is folded before the search, so "SquareManTypeNo = 'gs'" is found as
    // SQUAREMANTYPENO='GS'. The order of the list decides, not the place in the text: a filter
    // naming both GS and WLDW gives WLDW.
    const QString t = QString(filter).remove(u' ').toUpper();
    for (const char* type : {"WLDW", "GS", "YG"})
        if (t.contains(QStringLiteral("SQUAREMANTYPENO='%1'").arg(QString::fromLatin1(type)))) return QString::fromLatin1(type);
    return {};
}

QString TPickerClasses::OwnClass(const QString& code, TPickAsker asker, const QString& filter, bool withDeptCombo)
{
    const QString upper = code.trimmed().toUpper();
    // These codes stand in neither table, because their class depends on the filter and not on the
    // code alone.
    const bool settlement = upper == u"VAF120" || upper == u"VAF120_PRE" || upper == u"VAF120_2_Z";
    if (asker == TPickAsker::LookupCombo) {
        // The lookup combo stops here for a settlement code: a type other than WLDW returns empty,
        // which ClassFor turns into the default. It takes no account of withDeptCombo.
        if (settlement) return SquareManType(filter) == u"WLDW" ? QStringLiteral("TVQCAUnitMutiSelect") : QString();
        return find(LookupComboClasses, code);
    }
    // Other settlement types go on to the table, find no row there, and so can still get the staff
    // dialog below when a department combo is tied.
    if (settlement && SquareManType(filter) == u"WLDW") return QStringLiteral("TCustPlusDlgQuery");
    const QString own = find(DataAwareComboClasses, code);
    // The table comes first: the department combo only fills a gap, so TAF068 keeps "TPrdDlgQuery"
    // even when withDeptCombo is set.
    if (own.isEmpty() && withDeptCombo) return QStringLiteral("TvqEmpPlus");
    return own;
}

QString TPickerClasses::DefaultClass(TPickAsker asker)
{
    return asker == TPickAsker::LookupCombo ? QStringLiteral("TVQMutiSelect") : QStringLiteral("Tformdlgquery");
}

QString TPickerClasses::ClassFor(const QString& code, TPickAsker asker, const QString& filter, bool withDeptCombo)
{
    const QString own = OwnClass(code, asker, filter, withDeptCombo);
    return own.isEmpty() ? DefaultClass(asker) : own;
}

bool TPickerClasses::MatchesGridRows(const QString& className)
{
    // Built once, at the first call. The answer depends on the class name alone, whichever control
    // asks; an empty name gives false.
    static const QStringList classes{
        QStringLiteral("TPrdDlgQuery"),           QStringLiteral("TPrdDlgQuery_SC"),
        QStringLiteral("TPrdSysMutiselectDlg"),   QStringLiteral("TWorkingPlusDlgQuery"),
        QStringLiteral("TServicePlusDlgQuery"),   QStringLiteral("TVqSuitePlusDialog"),
        QStringLiteral("TEquipmentPlusForm"),     QStringLiteral("TProjPlusDlgQuery"),
        QStringLiteral("TVQBankrollSysNoPlusForm"), QStringLiteral("TVQBankrollEquipmentNoPlusForm"),
        QStringLiteral("TVQEmpMutiSelect"),       QStringLiteral("TVQTCG003MutiSelDlg"),
        QStringLiteral("TVQBrdClsPlusForm")};
    return classes.contains(className, Qt::CaseInsensitive);
}

TLookupSelectDialog* createLookupSelectDialogFor(const QString& code, const QString& ownClass, const QString& defaultClass,
                                                QWidget* parent)
{
    // The control's own class by its name; else what the code registered; else the default class.
    QString byName;
    // byName stays empty in two cases: the code has a registration to use, or nothing at all is
    // registered. In the second case createLookupSelectDialog raises the error, and it names the
    // code.
    if (!ownClass.isEmpty() && TVQFormRegist::GetFormClass(ownClass)) byName = ownClass;
    else if (!TVQFormRegist::GetFormClass(code) && !defaultClass.isEmpty() && TVQFormRegist::GetFormClass(defaultClass))
        byName = defaultClass;
    TLookupSelectDialog* dialog = createLookupSelectDialog(byName.isEmpty() ? code : byName, parent);
    // The key records the class asked for, not the one made. If "TVQProjMutiSelect" is not
    // registered and TAF081 falls back, the key still ends in "TVQProjMutiSelect", so the same
    // request recognises the dialog next time and need not build another.
    dialog->setProperty(PickerKeyProperty, pickerKey(code, ownClass.isEmpty() ? defaultClass : ownClass));
    dialog->setProperty(PickerClassProperty, byName);
    return dialog;
}

QString createdPickerClass(const TLookupSelectDialog* dialog)
{
    // A dialog made without createLookupSelectDialogFor has no such property and also gives an
    // empty name.
    return dialog ? dialog->property(PickerClassProperty).toString() : QString();
}

bool isLookupDialogFor(const TLookupSelectDialog* dialog, const QString& code, const QString& className)
{
    // The caller passes its own class or, lacking one, the default, just as the key was built; an
    // empty className does not match a dialog made with a default class.
    return dialog && dialog->property(PickerKeyProperty).toString() == pickerKey(code, className);
}

} // namespace orvia
