// The map scene's components by the names scene files and chapter bundles use.
#pragma once

void RegisterLevelMapComponents();
