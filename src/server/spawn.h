// Turning a map's name into a running level; see SV_SpawnServer.
#pragma once

// Makes the names "*1", "*2", ... under which every level precaches its brush models.
void SV_NameSubmodels();
