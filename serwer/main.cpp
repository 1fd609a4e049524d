// Entry of the server console program.
int main() { return 0; }
