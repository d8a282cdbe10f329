#pragma once
// Brings the rows of saved or operated bills into the form's result list
// without reading the whole list again: each bill's row is read under the
// list's own condition and replaces the old one in place, so a bill that no
// longer meets the condition leaves the list. The sort order and the current
// row stay as they were.

#include <QString>

namespace orvia {

class TDataSet;
class TvqBaseInputForm;

class TResultRowRefresh {
public:
    explicit TResultRowRefresh(TvqBaseInputForm& form) : m_form(form) {}

    // After a save of the mode (0 append, 1 edit): the master's bill, found
    // by the key field, joins the list or replaces its row; it is current afterwards.
    void AfterSave(int mode, const QString& keyField);
    // The rows of the bills of the comma list (quoted or not), found by the key field.
    void Rows(const QString& billNos, const QString& keyField);

private:
    // Replaces (or adds) the result row of the key by the work row of the key; false when none came back.
    bool replaceRow(TDataSet& work, const QString& keyField, const QString& key, bool addWhenMissing);
    static void copyRow(const TDataSet& from, TDataSet& to);
    TvqBaseInputForm& m_form;
};

} // namespace orvia
