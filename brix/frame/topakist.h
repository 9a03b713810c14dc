#pragma once
// Initialisation hook of the drawing library; it has nothing to prepare and answers 1.

int topakist_init(int mode);
