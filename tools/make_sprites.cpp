// Placeholder: writes an empty library until the sprite compiler lands.
#include <fstream>
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::ofstream out(argv[2]);
    out << "Quarlton sprites,-1\r\n";
    return 0;
}
