#include "Fenetres.h"

#include "KelDimen.h"
#include "KelPrinc.h"
#include "Kelinfo.h"

void CreeFenetres() {
    new TForm1();
    new TForm2(Form1);
    Form3 = new TForm3(Form1);
}

void DetruitFenetres() {
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}
