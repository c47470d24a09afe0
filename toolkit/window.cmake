# window sources are listed here
