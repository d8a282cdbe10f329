#pragma once
// The nine states of an input form and the controller that switches the
// form's standard actions for each. Which action a state enables or disables
// is one table of data (StateActionTable); the form then adjusts its panels
// and further actions itself (SetFormState).

#include <QString>
#include <cstdint>
#include <vector>

namespace orvia {

class TvqBaseInputForm;

namespace FormStates {
inline constexpr uint8_t NoBill = 0;
inline constexpr uint8_t Append = 1;
inline constexpr uint8_t Edit = 2;
inline constexpr uint8_t Browse = 3;
inline constexpr uint8_t BrowseOnly = 4;
inline constexpr uint8_t QueryInput = 5;
inline constexpr uint8_t Approval = 6;
inline constexpr uint8_t ViewOnly = 7;
inline constexpr uint8_t FromApprovalList = 8;
} // namespace FormStates

// One action's switches: per state column 1 enabled, 0 disabled, -1 unchanged.
// Columns: 0 | 1, 2, 5 | 3 | 4 | 6.
struct StateActionRow {
    const char* action;
    int8_t noBill, entering, browse, browseOnly, approval;
};
const std::vector<StateActionRow>& StateActionTable();

class TvqInputUIControl {
public:
    explicit TvqInputUIControl(TvqBaseInputForm& form) : m_form(form) {}
    virtual ~TvqInputUIControl() = default;

    // Stores the state, switches the actions of the state, then lets the form
    // do its part; a value above 8 only reaches the form.
    void SetState(uint8_t state);
    uint8_t GetState() const { return m_state; }

protected:
    virtual void SetEmptyState() { apply(&StateActionRow::noBill); }
    virtual void SetAppendState() { apply(&StateActionRow::entering); }
    virtual void SetEditState() { apply(&StateActionRow::entering); }
    virtual void SetBrowseState() { apply(&StateActionRow::browse); }
    // Nothing changes in this state: the no-bill switches, with the approval view.
    virtual void SetBrowseState2();
    virtual void SetQueryInputState() { apply(&StateActionRow::entering); }
    virtual void SetExamineState() { apply(&StateActionRow::approval); }
    // Every action of the main and the new-bill lists off; the tool bar hidden.
    virtual void SetViewOnlyState();
    virtual void SetApprovalListState();

    void apply(int8_t StateActionRow::*column);
    TvqBaseInputForm& m_form;

private:
    uint8_t m_state = 0;
};

} // namespace orvia
