// Registers the outcome parts' components by type name, so scene files and template copies reach them.
#pragma once

void RegisterOutcomeComponents();
