#pragma once
// The button in a lending bill's title strip that hands the listed bill over
// to stock or takes it back: it carries the cancel while the listed bill is
// handed over (its cancel is the one offered) and the refer otherwise, with
// that action's caption.

namespace orvia {
class TAction;
class TToolButton;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::lending {

TToolButton* AddReferTitleButton(TvqBaseInputForm& form, TAction& refer, TAction& cancel);

} // namespace orvia::modules::lending
