#include "plot/topakist.h"

int topakist_init(int) {
    return 1;
}

int topakist_exit(const char *, int) {
    return 1;
}

int topakist_arc(double, double, double, double, double, double, double, double) {
    return 1;
}

int topakist_bitmap(const char *, double, double, double, double) {
    return 1;
}

int topakist_polygon(const double *, int) {
    return 1;
}

int topakist_line(double, double, double, double) {
    return 1;
}

int topakist_text(double, double, const char *) {
    return 1;
}
