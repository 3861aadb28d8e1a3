// Members of mof::ModelElement written by hand, included in the public section of its class.

    // The kinds of dependency between model elements, as their texts. The library itself
    // uses none of them.
    static const char* const ContainerDep;
    static const char* const ContentsDep;
    static const char* const SignatureDep;
    static const char* const ConstraintDep;
    static const char* const ConstrainedElementsDep;
    static const char* const SpecializationDep;
    static const char* const ImportDep;
    static const char* const TypeDefinitionDep;
    static const char* const ReferencedEndsDep;
    static const char* const TaggedElementsDep;
    static const char* const IndirectDep;
    static const char* const AllDep;

    // What verifying a model found wrong. No feature holds one; it owns nothing its fields
    // point to. A new one holds nulls.
    struct BRONTIS_API _ViolationType : public ZEL_StructBase {
        _ViolationType() = default;
        _ViolationType(const _ViolationType&) = default;
        _ViolationType& operator=(const _ViolationType&) = default;
        ~_ViolationType() override;

        // Nulls again.
        void initialize();
        // One "Model:ModelElement::ViolationType" element with the four fields as attributes,
        // or in naming form 0 four "XMI.field" elements; the texts escaped, the pointers as
        // the stream writes a pointer ("0" for null).
        void externalize(std::ostream& out, int32_t indent, int32_t form);
        // Reads nothing into the fields (their texts would have no owner); false for an
        // element without children.
        bool internalize(const xercesc::DOMElement* element);
        // Takes nothing, for the same reason.
        void importData(const XMLCh* value, const XMLCh* name) override;
        ZEL_StructBase* getFieldPtr(const XMLCh* name, int32_t index) override;

        const char* error_kind = nullptr;
        void* element_in_error = nullptr;
        void* values_in_error = nullptr;
        const char* error_description = nullptr;
    };
