#pragma once

namespace orvia::modules::projects {

// Registers the forms of projects and service requests under their codes.
void registerProjectsModule();

} // namespace orvia::modules::projects
