#pragma once
// A tree navigation whose rows depend on the choice in other trees: an
// account tree that shows only the accounts of the companies chosen in the
// company tree beside it. The template condition is written over the tree's
// own rows and each "%s" in it takes the chosen keys of the next template
// navigation as values; the tree's SQL is read as a derived table with that
// condition, whatever unions it holds. The driving navigation lists this one
// among its Dependents, so each of its clicks rebuilds this tree.

#include "framework/forms/queryinput/TTreeNavigation.h"

namespace orvia {

class TVarTreeNavigation : public TTreeNavigation {
public:
    using TTreeNavigation::TTreeNavigation;

    // The tree SQL under the template condition; the plain tree SQL without
    // template navigations or while a place holder is left unfilled.
    TSqlCondition GetTreeStatement() const override;
};

} // namespace orvia
