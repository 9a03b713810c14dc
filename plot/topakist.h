#pragma once
// Hooks of the drawing-library channel. The channel is empty in this system: every hook succeeds and writes
// nothing. Coordinates are world units.

int topakist_init(int mode);
int topakist_exit(const char *name, int flag);
int topakist_arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
int topakist_bitmap(const char *name, double x1, double y1, double x2, double y2);
int topakist_polygon(const double *xy, int count);
int topakist_line(double x1, double y1, double x2, double y2);
int topakist_text(double x, double y, const char *text);
