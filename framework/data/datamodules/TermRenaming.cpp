/*
 * Replaces standard terms by the installation's own words, using one list of pairs shared by the
 * whole process. LoadIndividuationNames fills the list, and ReplaceIndividuationNames applies it
 * for both other routes: rewriting the stored texts of a dataset, or hooking a field so that only
 * its display changes. A hooked field looks the pairs up each time its text is asked for, so a new
 * load reaches it without another hook.
 */
#include "framework/data/datamodules/TermRenaming.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace orvia {

namespace {

struct Terms {
    QStringList standard;
    QStringList own;
};

// Read and used on the GUI thread only.
std::optional<Terms>& terms()
{
    static std::optional<Terms> t;
    return t;
}

std::map<QString, Event<TField&, QString&, bool>::Connection>& renamings()
{
    static std::map<QString, Event<TField&, QString&, bool>::Connection> r;
    return r;
}

Event<TField&, QString&, bool>::Connection hook(TField& field)
{
    return field.OnGetText.connect([](TField& f, QString& text, bool displayText) {
        // Only the display text is changed; the text offered for editing stays as stored, so a
        // replaced term is not written back by an edit.
        if (displayText && !f.IsNull()) text = ReplaceIndividuationNames(f.AsString());
    });
}

} // namespace

void LoadIndividuationNames(TADOConnection& connection)
{
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(QStringLiteral("Select IndividuationName,PrepareName From TAS186  "));
    rows.Open();
    // The pairs are gathered aside and put in place at the end, so a failed read leaves the
    // earlier pairs in force.
    Terms loaded;
    TField& own = rows.FieldByName(QStringLiteral("IndividuationName"));
    TField& standard = rows.FieldByName(QStringLiteral("PrepareName"));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        loaded.standard << standard.AsString();
        loaded.own << own.AsString();
    }
    terms() = std::move(loaded);
}

QString ReplaceIndividuationNames(const QString& text)
{
    const std::optional<Terms>& t = terms();
    if (!t) return text;
    QString out = text;
    // Each pair works on the result of the one before: with A to B followed by B to C, an A ends
    // as C. An empty standard term is skipped because replacing an empty string would insert the
    // new term between all characters.
    for (qsizetype i = 0; i < t->standard.size(); ++i)
        if (!t->standard[i].isEmpty()) out.replace(t->standard[i], t->own[i]);
    return out;
}

void ApplyIndividuationNamesToDataSet(TDataSet& dataSet, const QString& fieldList)
{
    std::vector<TField*> fields;
    for (const QString& name : fieldList.split(u',', Qt::SkipEmptyParts))
        if (TField* f = dataSet.FindField(name.trimmed())) {
            f->SetReadOnly(false);
            fields.push_back(f);
        }
    // Turns the controls on again on every way out, also when an edit or a post throws.
    struct Controls {
        TDataSet& dataSet;
        ~Controls() { dataSet.EnableControls(); }
    } controls{dataSet};
    dataSet.DisableControls();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        for (TField* f : fields) {
            const QString text = f->AsString();
            const QString renamed = ReplaceIndividuationNames(text);
            if (renamed == text) continue;
            // The first changed field opens the edit and further fields of the record join it, so
            // one Post below stores them together.
            if (dataSet.State() == dsBrowse) dataSet.Edit();
            f->SetAsString(renamed);
        }
        if (dataSet.State() != dsBrowse) dataSet.Post();
    }
}

void AttachIndividuationNames(const QString& ownerName, TDataSet& dataSet, const QString& fieldName)
{
    TField* field = dataSet.FindField(fieldName);
    if (!field) return;
    // The connection of an earlier call is let go first, so the field never shows the terms twice.
    auto& connection = renamings()[ownerName + dataSet.Name() + fieldName];
    connection.disconnect();
    connection = hook(*field);
}

} // namespace orvia
