// The decoration talk and the finger guide's entry points, empty until they are built.
#include "levelmap/dialogs/main_level_map_dialog.h"

void MainLevelMapDialog::InitDecorations() {}
void MainLevelMapDialog::StartLevelIntro() {}
void MainLevelMapDialog::UpdateTalkRootPosition() {}
