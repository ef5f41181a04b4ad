// Looking at a model frame by frame, in place of the map's entity of class "viewthing".
#pragma once

void Host_Viewmodel_f();
void Host_Viewframe_f();
void Host_Viewnext_f();
void Host_Viewprev_f();
